// The keyed file beside SQLite on 100,000 keys: lookups (find the key, read
// its 96-byte record) and durable inserts (allocate, insert, write, flush:
// one commit each; SQLite: one transaction per insert, its default full
// synchronisation). Rows in pairs, "KeyedFile/..." then "SQLite/...".
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

namespace {

constexpr int kKeys = 100000;
using Record = std::array<unsigned char, 96>;

// Spreads the keys so that they arrive out of order: i = 1 gives P0007919, and i = 127 gives
// 1005713 % 1000003 = 5710, P0005710. The modulus is prime, so no two values of i below it share a
// key. The product is an int, so i must not pass 271181.
std::string key_of(int i) {
    char key[16];
    snprintf(key, sizeof key, "P%07d", (i * 7919) % 1000003);
    return key;
}

struct Folder {
    Folder() {
        // mkdtemp writes the final name over the X's, so it needs a writable string that ends in
        // them.
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_keyed_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
    }
    ~Folder() {
        // With an error code, remove_all reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

Folder& folder() {
    static Folder f;
    return f;
}

// --- The keyed file.

struct Keyed {
    explicit Keyed(const std::string& name) {
        std::string path = (folder().path / name).string();
        fm = std::make_unique<RWFileManager>(path.c_str());
        tree = std::make_unique<RWBTreeOnDisk>(*fm, 10, 0, 25, 0, RWNIL, 0, 10, 10);
        Record r{};
        for (int i = 0; i < kKeys; ++i) {
            // The tree holds only the record's offset in the same file as the key's value; a
            // lookup follows it to the 96 bytes.
            RWoffset at = fm->allocate(r.size());
            tree->insertKeyAndValue(key_of(i).c_str(), at);
            r[0] = static_cast<unsigned char>(i);
            fm->SeekTo(at);
            fm->Write(r.data(), r.size());
        }
        // One flush for the whole load, unlike the timed inserts, which flush each time.
        fm->Flush();
    }
    ~Keyed() {
        // The tree was built on *fm, so it must go first.
        tree.reset();
        fm.reset();
    }
    std::unique_ptr<RWFileManager> fm;
    std::unique_ptr<RWBTreeOnDisk> tree;
};

// Each is built once: a benchmark function runs several times.
Keyed& keyed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Keyed>> files;
    auto& k = files[name];
    if (!k) k = std::make_unique<Keyed>(name);
    return *k;
}

// Kept outside the benchmark so that a further run goes on with unused keys: 100000 to 101999 in
// the first 2000 inserts, then from 102000.
int next_key = kKeys;  // inserts add new keys after the 100,000

void KeyedFileLookup(benchmark::State& state) {
    // Fetched before the loop, so building the 100,000 keys is not timed. The inserts use another
    // file name and leave this one at its size.
    Keyed& k = keyed("lookup.FLD");
    Record r;
    int i = 0;
    for (auto _ : state) {
        RWCString found;
        RWstoredValue at = RWNIL;
        std::string key = key_of(i++ % kKeys);
        if (!k.tree->findKeyAndValue(key.c_str(), found, at)) state.SkipWithError("key missing");
        k.fm->SeekTo(at);
        k.fm->Read(r.data(), r.size());
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

void KeyedFileDurableInsert(benchmark::State& state) {
    Keyed& k = keyed("insert.FLD");
    Record r{};
    int& i = next_key;
    for (auto _ : state) {
        RWoffset at = k.fm->allocate(r.size());
        k.tree->insertKeyAndValue(key_of(i++).c_str(), at);
        k.fm->SeekTo(at);
        k.fm->Write(r.data(), r.size());
        // Flushing inside the loop makes each insert a commit of its own.
        if (!k.fm->Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// --- SQLite.

struct Sqlite {
    explicit Sqlite(const std::string& name) {
        std::string path = (folder().path / name).string();
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) abort();
        exec("CREATE TABLE t (key TEXT PRIMARY KEY, value BLOB NOT NULL)");
        // One transaction round the load; without it each of the 100,000 inserts would commit
        // separately.
        exec("BEGIN");
        sqlite3_stmt* ins = prepare("INSERT INTO t VALUES (?, ?)");
        Record r{};
        for (int i = 0; i < kKeys; ++i) {
            r[0] = static_cast<unsigned char>(i);
            insert(ins, key_of(i), r);
        }
        sqlite3_finalize(ins);
        exec("COMMIT");
    }
    // sqlite3_close refuses while a statement is still open, so whoever calls prepare() must
    // finalize the result before this.
    ~Sqlite() { sqlite3_close(db); }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) abort();
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) abort();
        return s;
    }
    // Also used by the timed inserts, where no BEGIN is open, so each step commits by itself.
    // SQLite copies the key, but the blob is bound in place: r must stay alive and unchanged
    // through the step. The reset lets the statement be bound again for the next row.
    static bool insert(sqlite3_stmt* s, const std::string& key, const Record& r) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
        bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return ok;
    }
    sqlite3* db = nullptr;
};

Sqlite& sqlite(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Sqlite>> files;
    auto& db = files[name];
    if (!db) db = std::make_unique<Sqlite>(name);
    return *db;
}

void SqliteLookup(benchmark::State& state) {
    Sqlite& db = sqlite("lookup.db");
    sqlite3_stmt* sel = db.prepare("SELECT value FROM t WHERE key = ?");
    Record r;
    int i = 0;
    for (auto _ : state) {
        std::string key = key_of(i++ % kKeys);
        sqlite3_bind_text(sel, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(sel) != SQLITE_ROW) state.SkipWithError("key missing");
        // The blob's pointer lasts only until the statement is reset, so the copy comes first.
        // Every row was stored from a Record, so its length matches r.
        std::memcpy(r.data(), sqlite3_column_blob(sel, 0), r.size());
        sqlite3_reset(sel);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(sel);
    state.SetItemsProcessed(state.iterations());
}

void SqliteDurableInsert(benchmark::State& state) {
    Sqlite& db = sqlite("insert.db");
    sqlite3_stmt* ins = db.prepare("INSERT INTO t VALUES (?, ?)");
    Record r{};
    // Static for the same reason as next_key: a repeated key would break the PRIMARY KEY. Both
    // start at kKeys, so the two stores receive the same keys in the same order.
    static int i = kKeys;
    for (auto _ : state) {
        if (!Sqlite::insert(ins, key_of(i++), r)) state.SkipWithError("insert failed");
    }
    sqlite3_finalize(ins);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(KeyedFileLookup)->Name("KeyedFile/Lookup");
BENCHMARK(SqliteLookup)->Name("SQLite/Lookup");
// A fixed count makes both stores grow by the same 2000 records in a run. Real time is used
// because waiting for the disk hardly shows in CPU time.
BENCHMARK(KeyedFileDurableInsert)->Name("KeyedFile/DurableInsert")->Iterations(2000)->UseRealTime();
BENCHMARK(SqliteDurableInsert)->Name("SQLite/DurableInsert")->Iterations(2000)->UseRealTime();
