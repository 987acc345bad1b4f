// Picture strips and picture buttons on the host copy's framework: the cell
// drawn, shared pixmaps, covered views, moves between windows, and the
// button's looks and clicks.
#include <gtest/gtest.h>

#include "platform/xvt/xvt_api.h"
#include "tests/ui/kit/picture_fixture.h"
#include "ui/kit/image_button.h"
#include "ui/kit/image_view.h"
#include "ui/kit/pictures.h"

extern std::vector<std::string> kittest_picture_names;

namespace image_view_test {

namespace {

using namespace kittest;

class ImageViewTest : public PictureHost {};

TEST_F(ImageViewTest, PicturesAreBaseNamesFoundWhateverTheirCase) {
    for (const char* name : {"strip.bmp", "STRIP.BMP", "Strip.bmp"}) {
        XVT_IMAGE image = readpicture(&DataDirectory, name);
        ASSERT_NE(image, NULL_IMAGE) << name;
        int16_t w = 0, h = 0;
        xvt_image_get_dimensions(image, &w, &h);
        EXPECT_EQ(w, kCellWidth * kCells);
        EXPECT_EQ(h, kCellHeight);
        xvt_image_destroy(image);
    }
    std::filesystem::create_directory(folder + "/sub");
    // The picture really exists in the subfolder, so the null image for "sub/inner.bmp" comes from
    // the path in the name and not from a lacking file.
    write_bmp(folder + "/sub/inner.bmp", 4, 4, [](int, int) { return 0; });
    for (const char* name : {"../STRIP.bmp", "sub/inner.bmp", "/etc/passwd", "", "missing.bmp"})
        EXPECT_EQ(readpicture(&DataDirectory, name), NULL_IMAGE) << name;
}

TEST_F(ImageViewTest, SetCellCopiesThatCellOfTheStrip) {
    auto* w = new UTabWindow(&doc, PWR_CRect(10, 10, 300, 200), "Dice", WSF_NONE, W_DOC, 0);
    // The list of names is shared by the tests, so it is emptied to leave just what this view
    // adds. The view is given "strip" and the name recorded is "strip.bmp".
    kittest_picture_names.clear();
    auto* view = new UImageView(w, PWR_CPoint(20, 30), kCellWidth, "strip");
    EXPECT_EQ(kittest_picture_names, std::vector<std::string>{"strip.bmp"}) << "named to the display";
    EXPECT_EQ(view->GetFrame(), PWR_CRect(20, 30, 20 + kCellWidth, 30 + kCellHeight)) << "one cell wide, strip high";
    settle();
    // A new view shows cell 0 before SetCell is called.
    EXPECT_EQ(pixel(w, 25, 35), kCellColour[0]);
    for (int c : {3, 5, 1}) {
        view->SetCell(c);
        // Read without settle, so SetCell itself must have painted. The two pixels are opposite
        // corners of the frame, which shows that the whole cell was copied and not a neighbour's
        // columns.
        EXPECT_EQ(pixel(w, 20, 30), kCellColour[c]) << "drawn at once, cell " << c;
        EXPECT_EQ(pixel(w, 20 + kCellWidth - 1, 30 + kCellHeight - 1), kCellColour[c]);
    }
    // A negative cell leaves the window's background.
    view->SetCell(-1);
    settle();
    EXPECT_EQ(pixel(w, 25, 35), pixel(w, 5, 5));
}

TEST_F(ImageViewTest, AViewOutOnTheLeftCopiesOnlyWhatShows) {
    auto* w = new UTabWindow(&doc, PWR_CRect(10, 10, 300, 200), "Edge", WSF_NONE, W_DOC, 0);
    // With its left edge at -10, the first 10 columns fall outside the window. The copy must skip
    // them in the strip too, or the cell would appear shifted.
    auto* view = new UImageView(w, PWR_CPoint(-10, 0), kCellWidth, "strip");
    view->SetCell(2);
    // Columns 10 to 34 of the cell land on x 0 to 24.
    EXPECT_EQ(pixel(w, 0, 5), kCellColour[2]);
    EXPECT_EQ(pixel(w, 24, 5), kCellColour[2]);
    EXPECT_NE(pixel(w, 25, 5), kCellColour[2]) << "the cell ends 10 pixels early";
}

TEST_F(ImageViewTest, ACoveredViewRedrawsThroughItsWindow) {
    auto* w = new UTabWindow(&doc, PWR_CRect(10, 10, 300, 200), "Cover", WSF_NONE, W_DOC, 0);
    auto* view = new UImageView(w, PWR_CPoint(20, 20), kCellWidth, "strip");
    auto* cover = new UImageView(w, PWR_CPoint(30, 20), kCellWidth, "strip");
    cover->SetCell(4);
    // The lower view is drawn last, over a span it shares with the cover from x 30 on. A plain
    // copy to the window would paint over cell 4 at x 40; x 25 belongs to the lower view alone.
    view->SetCell(1);
    EXPECT_EQ(pixel(w, 25, 25), kCellColour[1]);
    EXPECT_EQ(pixel(w, 40, 25), kCellColour[4]) << "the view above stays on top";
}

TEST_F(ImageViewTest, CopiesShareTheOwnersPixmapWhichGoesOnce) {
    auto* w = new UTabWindow(&doc, PWR_CRect(10, 10, 300, 200), "Copies", WSF_NONE, W_DOC, 0);
    auto* owner = new UImageView(w, PWR_CPoint(0, 0), kCellWidth, "strip");
    // The copy borrows the owner's pixmap, and shared marks that it must not destroy it.
    auto* copy = new UImageView(*owner, PWR_CPoint(50, 0));
    EXPECT_EQ(copy->pixmap, owner->pixmap);
    EXPECT_EQ(copy->shared, 1);
    EXPECT_EQ(copy->GetFrame().Left(), 50);
    EXPECT_EQ(dvv::binding_calls("xvt_pmap_create"), 1) << "one picture for both";
    copy->SetCell(5);
    EXPECT_EQ(pixel(w, 55, 5), kCellColour[5]);
    // The borrower goes first, while the owner still needs the pixmap: the count of destroy calls
    // stays 0 until the owner itself is deleted.
    delete copy;
    EXPECT_EQ(dvv::binding_calls("xvt_pmap_destroy"), 0);
    owner->SetCell(2);
    EXPECT_EQ(pixel(w, 5, 5), kCellColour[2]) << "the owner's picture is intact";
    delete owner;
    EXPECT_EQ(dvv::binding_calls("xvt_pmap_destroy"), 1);
}

TEST_F(ImageViewTest, MovingToAnotherWindowRemakesThePixmapThere) {
    auto* a = new UTabWindow(&doc, PWR_CRect(10, 10, 300, 200), "A", WSF_NONE, W_DOC, 0);
    auto* b = new UTabWindow(&doc, PWR_CRect(10, 220, 300, 400), "B", WSF_NONE, W_DOC, 0);
    auto* view = new UImageView(a, PWR_CPoint(0, 0), kCellWidth, "strip");
    // Kept before the move, because the view's pixmap field is replaced by it.
    WINDOW old = view->pixmap;
    view->SetEnclosure(b);
    EXPECT_NE(view->pixmap, old);
    // The remade pixmap is the view's own, and the one destroy call counted is for the old one.
    EXPECT_EQ(view->shared, 0);
    EXPECT_EQ(dvv::binding_calls("xvt_pmap_destroy"), 1);
    view->SetCell(3);
    EXPECT_EQ(pixel(b, 5, 5), kCellColour[3]) << "the same pixels in the new window";
}

// ---------------------------------------------------------------- buttons

class ImageButtonTest : public PictureHost {
protected:
    // Makes a button over 20 to 60 both ways with command 301. Without pictures it gets the
    // command alone and stays without a look.
    UImageButton* make(PWR_CSubview* w, bool pictures = true) {
        auto* b = new UImageButton(w, PWR_CRect(20, 20, 60, 60));
        if (pictures) {
            WINDOW win = w->GetCWindow()->GetXVTWindow();
            // Loads a picture and turns it into a pixmap for the button's window. The image is
            // destroyed here once the pixmap is made; the pixmap's id goes on to the button.
            auto look = [&](const char* name) {
                XVT_IMAGE i = readpicture(&DataDirectory, name);
                WINDOW p = picturepixmap(win, i);
                xvt_image_destroy(i);
                return p;
            };
            // The order is normal, disabled, pressed, then the command.
            b->IImageButton(look("normal.bmp"), look("disabled.bmp"), look("pressed.bmp"), 301);
        } else {
            b->SetCommand(301);
        }
        settle();
        return b;
    }
};

TEST_F(ImageButtonTest, PressShowsThePressedLookAndReleaseSendsTheCommandOnce) {
    auto* w = new CommandWindow(&doc, PWR_CRect(10, 10, 200, 200), "Buttons", WSF_NONE, W_DOC, 0);
    auto* b = make(w);
    EXPECT_EQ(pixel(w, 40, 40), kNormal);
    down(w, 40, 40);
    EXPECT_EQ(pixel(w, 40, 40), kPressed);
    move(w, 100, 100);
    EXPECT_EQ(pixel(w, 40, 40), kNormal) << "out: the normal look";
    // The frame ends at 60, and a point exactly on that right and bottom edge still counts as
    // inside.
    move(w, 60, 60);
    EXPECT_EQ(pixel(w, 40, 40), kPressed) << "back in (edges count)";
    up(w, 45, 45);
    EXPECT_EQ(pixel(w, 40, 40), kNormal);
    ASSERT_EQ(w->got, std::vector<long>{301});
    EXPECT_EQ(w->data_[0], b) << "the button is the command's data";

    w->got.clear();
    down(w, 40, 40);
    move(w, 100, 100);
    up(w, 100, 100);
    EXPECT_TRUE(w->got.empty()) << "released outside";
    // A window that reports no moves: the release point decides.
    down(w, 40, 40);
    // No move comes between press and release, so the button still shows itself pressed; it must
    // test the release point itself and send nothing.
    up(w, 150, 150);
    EXPECT_TRUE(w->got.empty());
}

TEST_F(ImageButtonTest, ADisabledButtonIgnoresPressesUntilEnabled) {
    auto* w = new CommandWindow(&doc, PWR_CRect(10, 10, 200, 200), "Buttons", WSF_NONE, W_DOC, 0);
    auto* b = make(w);
    b->Disable();
    EXPECT_EQ(pixel(w, 40, 40), kDisabled);
    // Both halves of the click are sent, and neither may change the look or give a command.
    down(w, 40, 40);
    up(w, 40, 40);
    EXPECT_TRUE(w->got.empty());
    EXPECT_EQ(pixel(w, 40, 40), kDisabled);
    b->Enable();
    EXPECT_EQ(pixel(w, 40, 40), kNormal);
    EXPECT_TRUE(click(w, 40, 40));
    EXPECT_EQ(w->got, std::vector<long>{301});
}

TEST_F(ImageButtonTest, EqualIdsShowThePressedLookAndNoPicturesStillSendTheCommand) {
    auto* w = new CommandWindow(&doc, PWR_CRect(10, 10, 200, 200), "Buttons", WSF_NONE, W_DOC, 0);
    auto* b = make(w);
    b->itsNormalId = b->itsPressedId;
    // The state holds the id of the look to draw, so it must follow the changed normal id;
    // otherwise the old picture would still be shown.
    b->itsState = b->itsNormalId;
    b->Redraw();
    EXPECT_EQ(pixel(w, 40, 40), kPressed);
    up(w, 40, 40);
    EXPECT_TRUE(w->got.empty()) << "a release without a press sends nothing";

    auto* bare = make(w, false);
    EXPECT_EQ(bare->itsState, UImageButton::kNoLook);
    // The bare button has the same frame as the first, which must go so that the click lands on
    // the bare one and its picture no longer counts in the pixels.
    delete b;
    settle();
    uint32_t before = pixel(w, 40, 40);
    EXPECT_TRUE(click(w, 40, 40));
    EXPECT_EQ(pixel(w, 40, 40), before) << "nothing drawn";
    EXPECT_EQ(w->got, std::vector<long>{301});
}

}  // namespace

}  // namespace image_view_test
