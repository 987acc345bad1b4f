// A blog plug-in for tests: its dialog writes the file it was given (or
// "none") as one line to the file named by KV_BLOG_LOG. Built a second time
// without the entry.
#include <cstdio>
#include <cstdlib>

#ifndef KV_BLOG_NO_ENTRY
extern "C" __attribute__((visibility("default"))) int BlogDlg(const char* file) {
    if (const char* log = std::getenv("KV_BLOG_LOG")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\n", file ? file : "none");
            std::fclose(f);
        }
    }
    return 1;
}
#endif

extern "C" __attribute__((visibility("default"))) int kv_blog_plugin_loaded() { return 1; }
