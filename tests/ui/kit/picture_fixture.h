// The host copy's framework on a test screen, with a data folder of test
// pictures: a six-cell strip, button looks and the notebook's pictures,
// each cell or picture in a colour of its own so that a pixel tells which
// one was drawn.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/globals.h"
#include "platform/pwr/document.h"
#include "platform/pwr/window.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/kit/tab_window.h"

namespace kittest {

inline constexpr int kCellWidth = 35, kCellHeight = 20, kCells = 6;
// Cell k of "STRIP.bmp" is filled with kCellColour[k].
inline constexpr uint32_t kCellColour[kCells] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
inline constexpr uint32_t kNormal = 0x2040A0, kPressed = 0xA04020, kDisabled = 0x808080;
inline constexpr uint32_t kCover = 0x603010, kTabLeft = 0x78AAE6, kTabRight = 0x96C896, kTabActive = 0xFFDC50;

// Writes a BMP of w x h whose pixel colour is colour(x, y).
template <class F>
void write_bmp(const std::string& path, int w, int h, F colour) {
    XVT_LIMAGE img = xvt_limage_create(2, int16_t(w), int16_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) xvt_limage_set_pixel(img, int16_t(x), int16_t(y), COLOR(colour(x, y)));
    std::vector<uint8_t> bytes(xvt_limage_write_bmp_mem(img, nullptr, 0));
    xvt_limage_write_bmp_mem(img, bytes.data(), bytes.size());
    xvt_limage_destroy(img);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Records the commands that reach it; a plain window, which reports mouse
// moves.
class CommandWindow : public PWR_CWindow {
public:
    using PWR_CWindow::PWR_CWindow;
    void DoCommand(long command, void* data) override {
        got.push_back(command);
        data_.push_back(data);
    }
    std::vector<long> got;
    std::vector<void*> data_;
};

class PictureHost : public ::testing::Test {
protected:
    struct Attached {
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };

    void SetUp() override {
        char dir[] = "/tmp/kv_kit_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        folder = dir;
        saved = DataDirectory;
        // A test before may have left the working folder removed (host
        // calls make the folder they select current): start from the root.
        std::error_code gone;
        cwd = std::filesystem::current_path(gone);
        if (gone) {
            cwd = "/";
            std::filesystem::current_path(cwd);
        }
        std::snprintf(DataDirectory.path, sizeof DataDirectory.path, "%s", dir);
        // Stored in mixed case: the kit finds names whatever their case.
        write_bmp(folder + "/STRIP.bmp", kCellWidth * kCells, kCellHeight,
                  [](int x, int) { return kCellColour[x / kCellWidth]; });
        write_bmp(folder + "/notebook2.bmp", 640, 442, [](int, int) { return kCover; });
        write_bmp(folder + "/notebook.bmp", 640, 442, [](int, int) { return kCover; });
        write_bmp(folder + "/tableft.bmp", 23, 40, [](int, int) { return kTabLeft; });
        write_bmp(folder + "/tabright.bmp", 23, 40, [](int, int) { return kTabRight; });
        write_bmp(folder + "/TabLact.bmp", 23, 40, [](int, int) { return kTabActive; });
        for (auto [name, c] : {std::pair{"normal.bmp", kNormal}, {"pressed.bmp", kPressed}, {"disabled.bmp", kDisabled}})
            write_bmp(folder + "/" + name, 10, 10, [colour = c](int, int) { return colour; });
    }
    void TearDown() override {
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        EXPECT_EQ(dvv::binding_foreign_handles(), 0);
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
        DataDirectory = saved;
        std::filesystem::current_path(cwd);
        std::filesystem::remove_all(folder);
    }

    // The colour of a pixel of the window as drawn (0xRRGGBB).
    uint32_t pixel(PWR_CWindow* w, int x, int y) {
        const hs::Window* s = screen.find(dvv::binding_screen_window(w->GetXVTWindow()));
        return s && s->canvas ? s->canvas->pixel(x, y) & 0xFFFFFF : 0xDEADBEEFu;
    }
    // Delivers what is queued (updates among it).
    void settle() {
        while (screen.queued()) screen.dispatch();
    }
    bool click(PWR_CWindow* w, int x, int y) {
        return screen.click_at(dvv::binding_screen_window(w->GetXVTWindow()), PNT{int16_t(y), int16_t(x)});
    }

    // Mouse events straight to the window's handler (the screen's own
    // clicks send no moves).
    void down(PWR_CWindow* w, int x, int y) { post(w, E_MOUSE_DOWN, x, y); }
    void move(PWR_CWindow* w, int x, int y) { post(w, E_MOUSE_MOVE, x, y); }
    void up(PWR_CWindow* w, int x, int y) { post(w, E_MOUSE_UP, x, y); }
    void post(PWR_CWindow* w, int16_t type, int x, int y) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = PNT{int16_t(y), int16_t(x)};
        PWR_CWindow::EventHandler(w->GetXVTWindow(), &ev);
    }

    Attached attached;
    hs::Screen& screen = attached.screen;
    PWR_CDocument doc{nullptr};
    std::string folder;
    s_dir saved{};
    std::filesystem::path cwd;
};

}  // namespace kittest
