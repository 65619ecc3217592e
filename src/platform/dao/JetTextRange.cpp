#include "platform/dao/JetTextRange.h"

#include <sqlite3.h>

#include <array>
#include <mutex>
#include <unordered_map>

#include "platform/dao/JetFullWidthProbe.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The ASCII bytes whose equal texts NOCASE keeps together in the machine's page: those that no
// byte but their ASCII cases folds to, "?" aside.
std::array<bool, 128> PlainBytes(const vb::CodePage& page) {
    std::array<bool, 128> plain;
    for (int b = 0; b < 128; ++b) {
        const char c = static_cast<char>(b);
        plain[static_cast<size_t>(b)] = c != '?';
        for (int other = 0; other < 256; ++other) {
            const char o = static_cast<char>(other);
            if (page.Lower(o) == page.Lower(c) && (other >= 128 || AsciiLower(o) != AsciiLower(c)))
                plain[static_cast<size_t>(b)] = false;
        }
    }
    return plain;
}

const std::array<bool, 128>& PlainBytesOfMachine() {
    const vb::CodePage& page = vb::CodePage::Machine();
    thread_local const vb::CodePage* madeFor = nullptr;
    thread_local std::array<bool, 128> plain{};
    if (madeFor != &page) {
        plain = PlainBytes(page);
        madeFor = &page;
    }
    return plain;
}

std::string_view TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

void ReturnText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Marks a column no index serves, on its source's argument for the rest of a statement's run: its
// range is the whole one, and nothing is asked again row after row.
char wholeRange;

// The beginning of the value (argument 0) that the equal texts of the column (arguments 1 and 2,
// its source and name) share.
std::string SharedBeginning(sqlite3_context* context, sqlite3_value** argv) {
    if (sqlite3_get_auxdata(context, 1) == &wholeRange) return "";
    std::string beginning = JetTextRange::Beginning(TextOf(argv[0]));
    auto* probe = static_cast<JetFullWidthProbe*>(sqlite3_user_data(context));
    const auto length = probe->SharedLength(TextOf(argv[1]), TextOf(argv[2]), TextOf(argv[0]), beginning);
    if (!length) sqlite3_set_auxdata(context, 1, &wholeRange, nullptr);
    beginning.resize(length.value_or(0));
    return beginning;
}

void From(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    ReturnText(context, SharedBeginning(context, argv));
}

void Before(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    std::string end = SharedBeginning(context, argv);
    if (end.empty()) return sqlite3_result_zeroblob(context, 0);
    ++end.back();  // an ASCII byte: at most 0x80, after every text with the beginning
    ReturnText(context, end);
}

// The probe of each connection, so that the connection can let go of its statements before it
// closes. Never destroyed: a connection may close as the program ends.
struct Probes {
    std::mutex guard;
    std::unordered_map<sqlite3*, JetFullWidthProbe*> of;
};

Probes& ProbesOfConnections() {
    static auto* probes = new Probes;
    return *probes;
}

void ProbeDone(void* probe) {
    Probes& probes = ProbesOfConnections();
    {
        std::lock_guard<std::mutex> lock(probes.guard);
        for (auto it = probes.of.begin(); it != probes.of.end(); ++it)
            if (it->second == probe) {
                probes.of.erase(it);
                break;
            }
    }
    delete static_cast<JetFullWidthProbe*>(probe);
}

// Does `act` on the probe of `db`, when the functions are registered there.
void TellProbeOf(sqlite3* db, void (JetFullWidthProbe::*act)()) {
    Probes& probes = ProbesOfConnections();
    std::lock_guard<std::mutex> lock(probes.guard);
    if (auto it = probes.of.find(db); it != probes.of.end()) (it->second->*act)();
}

}  // namespace

std::string JetTextRange::Beginning(std::string_view utf8) {
    while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
    const std::array<bool, 128>& plain = PlainBytesOfMachine();
    std::string beginning;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128 || !plain[byte]) break;
        beginning += AsciiLower(c);
    }
    return beginning;
}

bool JetTextRange::WhollyPlain(std::string_view utf8) {
    if (!utf8.empty() && utf8.back() == ' ') return false;
    const std::array<bool, 128>& plain = PlainBytesOfMachine();
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128 || !plain[byte]) return false;
    }
    return true;
}

void JetTextRange::Register(sqlite3* db) {
    // The probe reads the file, which does not change within a statement: the range is the
    // same throughout one, and a saved query's view may use them as before.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    auto* probe = new JetFullWidthProbe(db);
    {
        Probes& probes = ProbesOfConnections();
        std::lock_guard<std::mutex> lock(probes.guard);
        probes.of[db] = probe;
    }
    sqlite3_create_function_v2(db, kFrom, 3, flags, probe, From, nullptr, nullptr, ProbeDone);
    sqlite3_create_function_v2(db, kBefore, 3, flags, probe, Before, nullptr, nullptr, nullptr);
    sqlite3_rollback_hook(db, [](void* taken) { static_cast<JetFullWidthProbe*>(taken)->Forget(); }, probe);
}

void JetTextRange::TakenBack(sqlite3* db) { TellProbeOf(db, &JetFullWidthProbe::Forget); }

void JetTextRange::Release(sqlite3* db) { TellProbeOf(db, &JetFullWidthProbe::Release); }

}  // namespace dao
