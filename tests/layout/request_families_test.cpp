// A request family lines up across its places: the API prefixes of one
// family are declared in tessel/core/requests_<family>.h, sent by
// tessel/stubs_<family>.cpp and carried out by
// programs/display/executor_<family>.cpp. Stubs send only what a
// declaration builds: a packet made by hand escapes the declaration's
// forms, reply rule and the display's completeness check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// API prefix (after "xvt_") -> family. Tessel's own requests are named in full.
const std::map<std::string, std::string> kFamilyOf = {
    {"app", "app"},     {"cb", "app"},     {"ctl", "ctl"},       {"dm", "dm"},     {"errmsg", "dm"},
    {"dwin", "dwin"},   {"font", "font"},  {"fmap", "font"},     {"image", "image"}, {"list", "list"},
    {"menu", "list"},   {"nav", "list"},   {"palet", "palet"},   {"pict", "palet"}, {"pmap", "palet"},
    {"print", "palet"}, {"sbar", "scr"},   {"scr", "scr"},       {"timer", "scr"},  {"tx", "tx"},
    {"vobj", "vobj"},   {"win", "win"},    {"dlg", "win"},       {"font_assoc", "font"},
    {"event_get_font", "font"},            {"image_return", "image"},
};

std::string family_of(const std::string& name) {
    if (auto it = kFamilyOf.find(name); it != kFamilyOf.end()) return it->second;
    if (name.rfind("xvt_event_get_font", 0) == 0) return "font";
    if (name.rfind("xvt_", 0) != 0) return "";
    std::string rest = name.substr(4);
    auto it = kFamilyOf.find(rest.substr(0, rest.find('_')));
    return it == kFamilyOf.end() ? "" : it->second;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> matches(const std::string& text, const std::regex& re, int group = 1) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[group]);
    return out;
}

const fs::path kRoot = KV_SOURCE_DIR;

std::set<std::string> families() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(kRoot / "tessel/core")) {
        std::string n = e.path().filename().string();
        if (n.rfind("requests_", 0) == 0 && e.path().extension() == ".h") out.insert(n.substr(9, n.size() - 11));
    }
    return out;
}

// The requests a family header declares under their own code (an alias
// sharing another declaration's code is served by that one's body), a
// request the display answers for its person wrapped as such.
std::set<std::string> declared(const std::string& family) {
    std::string text = read(kRoot / "tessel/core" / ("requests_" + family + ".h"));
    std::set<std::string> out;
    std::regex re(R"((?:using\s+(\w+)\s*=|struct\s+(\w+)\s*:)\s*(?:ForPerson<\s*)?Request<\s*TSL_RQ_(\w+))");
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
        std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        if (name == (*it)[3].str()) out.insert(name);
    }
    return out;
}

TEST(RequestFamilies, EachFamilyHasItsThreePlaces) {
    std::set<std::string> fams = families();
    EXPECT_GE(fams.size(), 10u);
    for (const std::string& f : fams) {
        EXPECT_TRUE(fs::exists(kRoot / "tessel" / ("stubs_" + f + ".cpp"))) << f;
        EXPECT_TRUE(fs::exists(kRoot / "programs/display" / ("executor_" + f + ".cpp"))) << f;
    }
    // And no executor file stands outside the families.
    for (const auto& e : fs::directory_iterator(kRoot / "programs/display")) {
        std::string n = e.path().filename().string();
        if (n.rfind("executor_", 0) == 0 && e.path().extension() == ".cpp") {
            EXPECT_TRUE(fams.count(n.substr(9, n.size() - 13))) << n << " names no request family"; }
    }
}

TEST(RequestFamilies, DeclarationsAndDisplayBodiesLineUp) {
    std::regex body(R"(\bon<(\w+)>)");
    for (const std::string& f : families()) {
        std::set<std::string> decls = declared(f);
        for (const std::string& d : decls) EXPECT_EQ(family_of(d), f) << d << " is declared in requests_" << f << ".h";
        std::set<std::string> bodies = matches(read(kRoot / "programs/display" / ("executor_" + f + ".cpp")), body);
        EXPECT_EQ(bodies, decls) << "executor_" << f << ".cpp carries out other requests than requests_" << f
                                 << ".h declares";
    }
}

TEST(RequestFamilies, StubsLiveInTheirFamilysFile) {
    std::regex def(R"(^[A-Za-z_][\w\* ]*?\b(xvt_\w+)\()", std::regex::multiline);
    for (const auto& e : fs::directory_iterator(kRoot / "tessel")) {
        std::string n = e.path().filename().string();
        if (n.rfind("stubs_", 0) != 0 || e.path().extension() != ".cpp") continue;
        std::string file_family = n.substr(6, n.size() - 10);
        for (const std::string& fn : matches(read(e.path()), def)) {
            std::string f = family_of(fn);
            if (!f.empty()) { EXPECT_EQ(f, file_family) << fn << " is defined in " << n; }
        }
    }
}

TEST(RequestFamilies, NoRequestIsBuiltByHand) {
    std::regex by_hand(R"(tsl_packet_new\s*\(\s*EXECUTE_PACKET)");
    for (const auto& e : fs::directory_iterator(kRoot / "tessel")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        EXPECT_FALSE(std::regex_search(read(e.path()), by_hand))
            << e.path().filename() << " builds an EXECUTE packet by hand; use tsl::make_request or stub_send";
    }
}

}  // namespace
