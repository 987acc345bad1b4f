// The interface's files and the host library's are compiled in batches:
// one translation unit includes each file of a batch in turn, so a file's
// own names (its anonymous namespace, its static functions, its constants)
// meet the names of every other file of the batch. Two helpers of one name
// in one batch either fail to compile or, worse, quietly overload each
// other, and which files share a batch shifts whenever a file is added.
// So a file-local name is unique across its whole library, whatever the
// batch, and a file undefines every macro it defines. This test reads the
// sources and holds both rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders whose files one batched library compiles (as the build
// gathers them: each folder's own .cpp files, not its subfolders).
struct Library {
    const char* name;
    std::vector<const char*> folders;
};
const Library kLibraries[] = {
    {"interface", {"ui/kit", "ui/game", "ui/league", "ui/season", "ui/stats", "ui/stats/encyclopedia", "ui/resources"}},
    {"host library", {"host", "host/engine"}},
};

struct Token {
    std::string text;
    int line;
};

bool is_ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What the scanner makes of one file: its tokens without comments,
// literals and preprocessor lines, and the macros those lines define and
// undefine.
struct Scanned {
    std::vector<Token> tokens;
    std::map<std::string, int> defined;  // name -> line
    std::set<std::string> undefined;
};

Scanned scan(std::string_view src) {
    Scanned out;
    int line = 1;
    bool line_start = true;
    size_t i = 0;
    auto skip_quoted = [&](char quote) {
        for (++i; i < src.size() && src[i] != quote; ++i) {
            if (src[i] == '\\') ++i;
            else if (src[i] == '\n') ++line;
        }
        ++i;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line, ++i, line_start = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#' && line_start) {
            // A preprocessor line, continuations included.
            size_t end = i;
            const int first_line = line;
            std::string text;
            while (end < src.size() && src[end] != '\n') {
                if (src[end] == '\\' && end + 1 < src.size() && src[end + 1] == '\n') ++line, end += 2;
                else text += src[end++];
            }
            std::istringstream words(text.substr(1));
            std::string directive, name;
            words >> directive >> name;
            name = name.substr(0, name.find('('));
            if (directive == "define") out.defined.emplace(name, first_line);
            if (directive == "undef") out.undefined.insert(name);
            i = end;
            continue;
        }
        line_start = false;
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            i += 2;
            continue;
        }
        if (c == 'R' && i + 2 < src.size() && src[i + 1] == '"') {
            // A raw string: R"delim( ... )delim".
            size_t open = src.find('(', i);
            std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            size_t end = src.find(close, open);
            end = end == std::string_view::npos ? src.size() : end + close.size();
            line += int(std::count(src.begin() + long(i), src.begin() + long(end), '\n'));
            out.tokens.push_back({"\"\"", line});
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            // A digit separator (1'000) is no character literal.
            if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) {
                ++i;
                continue;
            }
            skip_quoted(c);
            out.tokens.push_back({"\"\"", line});
            continue;
        }
        if (is_ident_start(c)) {
            size_t end = i;
            while (end < src.size() && is_ident(src[end])) ++end;
            out.tokens.push_back({std::string(src.substr(i, end - i)), line});
            i = end;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < src.size() && (is_ident(src[end]) || src[end] == '.')) ++end;
            out.tokens.push_back({"0", line});
            i = end;
            continue;
        }
        if (c == ':' && i + 1 < src.size() && src[i + 1] == ':') {
            out.tokens.push_back({"::", line});
            i += 2;
            continue;
        }
        out.tokens.push_back({std::string(1, c), line});
        ++i;
    }
    return out;
}

bool has(const std::vector<Token>& d, const char* word, size_t before = std::string::npos) {
    for (size_t i = 0; i < d.size() && i < before; ++i)
        if (d[i].text == word) return true;
    return false;
}

// The name one namespace-scope declaration introduces, with whether that
// name is file-local; empty when it introduces none of its own (a
// qualified definition, a using-directive, a static_assert).
struct Declared {
    std::string name;
    int line = 0;
    bool local = false;
};

// A declaration without what says nothing of its name: attributes,
// template headers and a macro's line before it.
std::vector<Token> stripped(std::vector<Token> d) {
    // Attributes and template headers say nothing about the name.
    for (size_t i = 0; i + 1 < d.size(); ++i)
        if (d[i].text == "[" && d[i + 1].text == "[") {
            size_t j = i + 2;
            while (j + 1 < d.size() && !(d[j].text == "]" && d[j + 1].text == "]")) ++j;
            d.erase(d.begin() + long(i), d.begin() + long(std::min(j + 2, d.size())));
        }
    while (!d.empty() && d[0].text == "template" && d.size() > 1 && d[1].text == "<") {
        int depth = 0;
        size_t j = 1;
        for (; j < d.size(); ++j) {
            if (d[j].text == "<") ++depth;
            if (d[j].text == ">" && --depth == 0) break;
        }
        d.erase(d.begin(), d.begin() + long(std::min(j + 1, d.size())));
    }
    // A macro that stands alone on its line (a type registration, say)
    // ends without a semicolon: the declaration starts after it.
    auto shouting = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; });
    };
    while (d.size() > 2 && shouting(d[0].text) && d[1].text == "(") {
        size_t j = 1;
        for (int depth = 0; j < d.size(); ++j) {
            if (d[j].text == "(") ++depth;
            if (d[j].text == ")" && --depth == 0) break;
        }
        if (j + 1 >= d.size()) break;
        d.erase(d.begin(), d.begin() + long(j + 1));
    }
    return d;
}

Declared declared_name(std::vector<Token> d, bool in_anonymous) {
    d = stripped(std::move(d));
    if (d.empty()) return {};
    const std::string& first = d[0].text;
    if (first == "static_assert" || first == "extern" || first == "friend" || first == "namespace") return {};
    if (first == "using") {
        if (d.size() > 2 && d[1].text != "namespace" && d[2].text == "=") return {d[1].text, d[1].line, in_anonymous};
        return {};
    }
    for (size_t i = 0; i + 1 < d.size() && d[i].text != "("; ++i)
        if (d[i].text == "struct" || d[i].text == "class" || d[i].text == "union" || d[i].text == "enum") {
            size_t n = i + 1;
            if (d[n].text == "class" || d[n].text == "struct") ++n;
            if (n < d.size() && is_ident_start(d[n].text[0])) return {d[n].text, d[n].line, in_anonymous};
            return {};
        }
    // A function: the name before the first parenthesis outside template
    // arguments; otherwise a variable: the last name before its initialiser.
    size_t paren = d.size(), stop = d.size();
    int angle = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const std::string& t = d[i].text;
        if (t == "<") ++angle;
        else if (t == ">" && angle > 0) --angle;
        else if (angle == 0 && t == "(" && paren == d.size()) paren = i;
        else if (angle == 0 && (t == "=" || t == "[" || t == "{" || t == ",") && stop == d.size()) stop = i;
    }
    size_t at = paren < stop ? paren : stop;
    if (at == 0 || !is_ident_start(d[at - 1].text[0])) return {};
    if (at >= 2 && (d[at - 2].text == "::" || d[at - 2].text == "operator" || d[at - 2].text == "~")) return {};
    if (d[at - 1].text == "operator") return {};
    const bool is_static = has(d, "static", at - 1);
    // A constant variable (not a pointer to constants) has internal linkage.
    size_t pointer = 0;
    for (size_t i = 0; i + 1 < at; ++i)
        if (d[i].text == "*" || d[i].text == "&") pointer = i + 1;
    const bool is_const = paren > stop && !has(d, "inline", at - 1) &&
                          (has(d, "constexpr", at - 1) ||
                           std::any_of(d.begin() + long(pointer), d.begin() + long(at - 1),
                                       [](const Token& t) { return t.text == "const"; }));
    return {d[at - 1].text, d[at - 1].line, in_anonymous || is_static || is_const};
}

struct LocalName {
    std::string name;
    int line;
};

// The names a file keeps to itself: everything its anonymous namespaces
// declare, and at namespace scope its static functions and variables and
// its constants.
std::vector<LocalName> file_local_names(const std::vector<Token>& tokens) {
    enum Kind { Anonymous, Named, Block };
    std::vector<Kind> scopes;
    std::vector<Token> decl;
    bool decl_open_body = false;  // the declaration's body or initialiser is open
    bool decl_waits = false;      // ... and a semicolon ends it, not its closing brace
    int body_depth = 0;
    std::vector<LocalName> out;
    std::set<std::string> seen;
    auto at_namespace = [&] { return scopes.empty() || scopes.back() != Block; };
    auto in_anonymous = [&] { return std::find(scopes.begin(), scopes.end(), Anonymous) != scopes.end(); };
    auto record = [&] {
        Declared d = declared_name(decl, in_anonymous());
        if (d.local && !d.name.empty() && seen.insert(d.name).second) out.push_back({d.name, d.line});
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!at_namespace()) {
            if (t.text == "{") scopes.push_back(Block);
            if (t.text == "}") {
                scopes.pop_back();
                if (at_namespace() && decl_open_body && --body_depth == 0) {
                    decl_open_body = false;
                    if (!decl_waits) decl.clear();
                }
            }
            continue;
        }
        if (t.text == "namespace" && !decl_open_body) decl.clear();  // after a macro's line
        if (t.text == "{") {
            if (!decl.empty() && decl[0].text == "namespace") {
                scopes.push_back(decl.size() == 1 ? Anonymous : Named);
                decl.clear();
                continue;
            }
            if (decl.size() == 2 && decl[0].text == "extern") {  // extern "C" {
                scopes.push_back(Named);
                decl.clear();
                continue;
            }
            if (!decl_open_body) {
                record();
                // A function's body ends it; a class, an enumeration or an
                // initialiser waits for its semicolon.
                const std::vector<Token> d = stripped(decl);
                size_t paren = d.size();
                for (size_t j = 0; j < d.size() && paren == d.size(); ++j)
                    if (d[j].text == "(") paren = j;
                decl_waits = has(d, "=", paren) || has(d, "struct", paren) || has(d, "class", paren) ||
                             has(d, "enum", paren) || has(d, "union", paren) || paren == d.size();
            }
            decl_open_body = true;
            body_depth = 1;
            scopes.push_back(Block);
            continue;
        }
        if (t.text == "}") {  // a namespace closes
            if (!scopes.empty()) scopes.pop_back();
            decl.clear();
            continue;
        }
        if (t.text == ";") {
            if (!decl_open_body && !decl.empty()) record();
            decl.clear();
            decl_open_body = false;
            continue;
        }
        decl.push_back(t);
    }
    return out;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> names_of(std::string_view source) {
    std::vector<std::string> names;
    for (const LocalName& n : file_local_names(scan(source).tokens)) names.push_back(n.name);
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

// The scanner on planted sources: what it must count as a file's own and
// what it must leave to the file's namespace or class.
TEST(BatchNames, PlantedSourcesYieldTheirLocalNames) {
    struct Case {
        const char* source;
        Names names;
    };
    const Case cases[] = {
        {"namespace {\nint helper(int a) { return a; }\nconstexpr int kLimit = 3;\nstruct Row { int a; };\n}",
         {"Row", "helper", "kLimit"}},
        {"static void tick() {}\nstatic int counter = 0;\nvoid shared() {}\nint Widget::Draw() { return 0; }",
         {"counter", "tick"}},
        {"constexpr int kTen = 10;\nconst char* const kName = \"x\";\ninline constexpr int kShared = 1;\n"
         "const char* pointer = nullptr;",
         {"kName", "kTen"}},
        {"namespace {\ntemplate <typename T> T twice(T v) { return v + v; }\nusing Rows = std::vector<int>;\n"
         "enum class Mode { A, B };\n}",
         {"Mode", "Rows", "twice"}},
        {"namespace a {\nnamespace {\nint inner() { auto f = [] { return 1; }; return f(); }\n}\n}\n"
         "namespace { const int kTable[] = {1, 2, 3}; int after(int x) { return x; } }",
         {"after", "inner", "kTable"}},
        {"namespace {\nstruct Holder {\n    static int member() { return 0; }\n    int field = 1;\n};\n"
         "[[maybe_unused]] int marked() { return 0; }\n}",
         {"Holder", "marked"}},
        {"namespace {\n// int commented() {}\nconst char* text() { return \"int quoted() {}\"; }\n"
         "const char* raw() { return R\"(int inside() { })\"; }\nint sep = 1'000;\n}",
         {"raw", "sep", "text"}},
        {"KV_REGISTER(Widget, 3)\nnamespace {\nint first() { return 1; }\n}\nKV_REGISTER(Other, 4)\n"
         "static int second() { return 2; }",
         {"first", "second"}},
        {"namespace {\ntemplate <class R>\nbool store(R& r) { return r.ok(); }\nbool stat_ok(const struct stat& st) { return true; }\n"
         "int last() { return 0; }\n}",
         {"last", "stat_ok", "store"}},
        {"static_assert(sizeof(int) == 4);\nusing namespace std;\nextern \"C\" { int exported(void); }\n"
         "struct Outer { int a; };\nint Outer::get() const { return a; }",
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names_of(c.source), c.names) << c.source;
}

TEST(BatchNames, PlantedMacrosLeftDefinedAreFound) {
    Scanned s = scan("#define KEEP 1\n#define GONE(x) (x)\n#define LONG \\\n  2\nint a;\n#undef GONE\n");
    EXPECT_EQ(s.defined.size(), 3u);
    EXPECT_EQ(s.undefined, (std::set<std::string>{"GONE"}));
    EXPECT_EQ(s.defined.at("LONG"), 3);
    EXPECT_EQ(s.tokens.size(), 3u);
    EXPECT_EQ(s.tokens[0].line, 5);
}

// Every file-local name is its file's alone within its library, and no
// file leaves a macro defined for the files after it in its batch.
TEST(BatchNames, FileLocalNamesAreUniquePerLibrary) {
    const fs::path root = KV_SOURCE_DIR;
    for (const Library& library : kLibraries) {
        std::map<std::string, std::vector<std::string>> places;  // name -> file:line
        int files = 0;
        for (const char* folder : library.folders) {
            std::vector<fs::path> paths;
            for (const fs::directory_entry& e : fs::directory_iterator(root / folder))
                if (e.is_regular_file() && e.path().extension() == ".cpp") paths.push_back(e.path());
            std::sort(paths.begin(), paths.end());
            for (const fs::path& path : paths) {
                ++files;
                const std::string rel = fs::relative(path, root).generic_string();
                const Scanned s = scan(read_file(path));
                for (const LocalName& n : file_local_names(s.tokens))
                    places[n.name].push_back(rel + ":" + std::to_string(n.line));
                for (const auto& [macro, line] : s.defined)
                    EXPECT_TRUE(s.undefined.count(macro))
                        << rel << ":" << line << " defines " << macro << " and leaves it defined for the rest of its batch";
            }
        }
        EXPECT_GT(files, 20) << library.name << ": the walk found almost no sources under " << root;
        for (const auto& [name, where] : places) {
            if (where.size() < 2) continue;
            std::string shown;
            for (const std::string& w : where) shown += "\n  " + w;
            ADD_FAILURE() << library.name << ": the file-local name " << name << " is defined in " << where.size()
                          << " files (share one helper, or name each for its file):" << shown;
        }
    }
}

}  // namespace
