// Real Jet files protected by a database password, as applications set them: a password of
// control characters, and passwords of letters beyond Latin-1 typed in the machine's code page.
// Jet 3 keeps the bytes typed, Jet 4 the characters as UTF-16; both are opened through DAO and
// through the Jet provider. The files are copies of the shared samples whose header the test
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetOpenErrors.h"
#include "platform/dao/JetPasswordHeader.h"
#include "platform/vb/CodePage.h"

namespace {

using daotest::OpenErrors;
using OpenOutcome = std::pair<long, long>;

const OpenOutcome kPasswordOpened{0, 0};
const OpenOutcome kPasswordRefused{dao::err::NotValidPassword, dao::err::NotValidPassword};
const OpenOutcome kHeaderDamaged{dao::err::UnrecognizedFormat, dao::err::UnrecognizedFormat};

struct PasswordCase {
    const char* name;
    int page;               // the machine's code page the password is typed in
    std::string typed;      // the password as typed: ANSI in that page
    std::u16string kept;    // its characters, which Jet 4 keeps
    std::string nearMiss;   // what a conversion that loses the characters would compare
};

const PasswordCase kPasswordCases[] = {
    {"twelve control characters", 1252, "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07",
     u"\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07", "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10"},
    {"cp1252 beyond Latin-1", 1252, "\x86\x87\x9C\x8B\x97\x9A\x91\x94", u"†‡œ‹—š‘”", "????????"},
    {"cp1251 letters and the euro", 1251, "\xEF\xE0\xF0\xEE\xEB\xFC\x88", u"пароль€", "???????"},
    {"cp1253 letters", 1253, "\xEA\xF9\xE4\xE9\xEA\xFC\xF2", u"κωδικός", "???????"},
};

// A copy of the Jet 3 or Jet 4 sample in `folder` protected by `c`'s password, kept as that
// version keeps it.
std::string ProtectedCopy(const daotest::ScratchFolder& folder, const PasswordCase& c, bool jet4) {
    const std::string sample = jet4 ? "small-jet4.mdb" : "small-jet3.mdb";
    std::string path = daotest::CopyOfShared(sample, folder.File(std::string(c.name) + "-" + sample));
    if (jet4)
        daotest::SetJet4Password(path, c.kept);
    else
        daotest::SetJet3Password(path, c.typed);
    return path;
}

// Each password opens its file through DAO and through the provider on the machine it was typed
// on; no password, a near miss and the text with "?" for its letters give 3031, never 3343.
TEST(JetPassword, TheRightPasswordOpensAndAnyOtherGives3031) {
    QV_REQUIRE_SHARED("small-jet3.mdb");
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    for (const PasswordCase& c : kPasswordCases) {
        for (bool jet4 : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (jet4 ? " in Jet 4" : " in Jet 3"));
            vb::ScopedMachineCodePage machine(c.page);
            std::string path = ProtectedCopy(folder, c, jet4);
            EXPECT_EQ(OpenErrors(path, c.typed), kPasswordOpened);
            EXPECT_EQ(OpenErrors(path), kPasswordRefused);
            EXPECT_EQ(OpenErrors(path, c.nearMiss), kPasswordRefused);
            EXPECT_EQ(OpenErrors(path, c.typed + "x"), kPasswordRefused);
        }
    }
}

// Jet 4 compares characters: the same character typed on machines of different code pages (other
// bytes) opens the file, and the same bytes on a page where they are other characters do not.
TEST(JetPassword, Jet4ComparesTheCharactersTypedInTheMachinesCodePage) {
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    const PasswordCase euro{"euro", 1252, "\x80", u"€", ""};
    const std::string path = ProtectedCopy(folder, euro, true);
    struct Typed {
        int page;
        const char* bytes;
        OpenOutcome outcome;
    } typings[] = {
        {1252, "\x80", kPasswordOpened}, {1251, "\x88", kPasswordOpened}, {1253, "\x80", kPasswordOpened},
        {1252, "\x88", kPasswordRefused},  // a circumflex on a Western machine
        {1251, "\x80", kPasswordRefused},  // a Cyrillic letter on a Cyrillic machine
    };
    for (const Typed& t : typings) {
        SCOPED_TRACE(std::to_string(t.page) + " " + std::to_string(static_cast<unsigned char>(t.bytes[0])));
        vb::ScopedMachineCodePage machine(t.page);
        EXPECT_EQ(OpenErrors(path, t.bytes), t.outcome);
    }
    for (const PasswordCase& c : kPasswordCases) {
        if (std::all_of(c.typed.begin(), c.typed.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            continue;  // the same characters on every page
        SCOPED_TRACE(c.name);
        std::string protectedPath = ProtectedCopy(folder, c, true);
        vb::ScopedMachineCodePage elsewhere(c.page == 1251 ? 1252 : 1251);
        EXPECT_EQ(OpenErrors(protectedPath, c.typed), kPasswordRefused);
    }
}

// Damage is read from what shows it: a password filling the whole room opens, while a byte left
// in the room after a password (what a wrong creation-date mask makes) is a damaged header.
TEST(JetPassword, DamageIsReadFromTheHeaderNotFromThePasswordsCharacters) {
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    const PasswordCase full{"full", 1252, std::string(20, '\x1F'), std::u16string(20, u'\x1F'), ""};
    EXPECT_EQ(OpenErrors(ProtectedCopy(folder, full, true), full.typed), kPasswordOpened);

    const std::string stray = daotest::CopyOfShared("small-jet4.mdb", folder.File("stray.mdb"));
    daotest::WriteJetPasswordRoom(stray, std::string("\x08\0\0\0\0\0\x01", 7));
    EXPECT_EQ(OpenErrors(stray, "\x08"), kHeaderDamaged);
}

}  // namespace
