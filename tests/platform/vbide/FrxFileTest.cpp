/*
 * These tests check how FrxFile reads and writes the binary records that a form's properties point
 * to, and how FrxReference parses the quoted file name and hex offset that form the pointer. Each
 * record is addressed by its byte offset: the append methods return it, and the read methods and
 * Record take it. Record returns the raw bytes, which can be appended to another file. Some tests
 * read the Wizard fixture at fixed offsets, others build records in memory. Reads that run past
 * the end raise 62, and records whose marker or lengths do not fit raise 321.
 */
#include "platform/vbide/FrxFile.h"

#include <gtest/gtest.h>

#include "platform/vbide/FrxReference.h"
#include "support/VbErrors.h"

using namespace vbide;
using qvtest::ErrorNumberOf;

namespace {

// The offsets used with this file are tied to its exact bytes, so changing a record's size moves
// all records after it.
const std::filesystem::path kWizardFrx = std::filesystem::path(QV_FIXTURES) / "vbide2" / "Wizard" / "frmWizard.frx";

}  // namespace

TEST(FrxReferenceTest, ReadsReferencesWithAnyNumberOfHexDigits) {
    struct Case {
        const char* value;
        bool valid;
        const char* file;
        std::uint32_t offset;
        bool text;
    };
    // A leading "$" sets the text flag. Hex digits may be in either case and of any count as long
    // as the value fits 32 bits: 100000000 is one past the largest offset and is refused. One bad
    // digit, as in 12G4, rejects the whole reference instead of yielding 12.
    for (const Case& c : std::vector<Case>{{"\"Form1.frx\":01A4", true, "Form1.frx", 0x1A4, false},
                                           {"$\"frmAbout.frx\":0000", true, "frmAbout.frx", 0, true},
                                           {"\"Big.frx\":1A2B3", true, "Big.frx", 0x1A2B3, false},
                                           {"\"Big.frx\":ffff", true, "Big.frx", 0xFFFF, false},
                                           {"\"Big.frx\":100000000", false, "", 0, false},
                                           {"\"Form1\"", false, "", 0, false},
                                           {"\"Form1.frx\":", false, "", 0, false},
                                           {"\"Form1.frx\":12G4", false, "", 0, false},
                                           {"1234", false, "", 0, false}}) {
        auto reference = FrxReference::Parse(c.value);
        // ASSERT is needed because the optional is dereferenced below.
        ASSERT_EQ(reference.has_value(), c.valid) << c.value;
        if (!c.valid) continue;
        EXPECT_EQ(reference->fileName, c.file);
        EXPECT_EQ(reference->offset, c.offset);
        EXPECT_EQ(reference->text, c.text);
    }
    EXPECT_EQ(FrxReference::Parse("\"Form1.frx\":01A4")->ToString(), "\"Form1.frx\":01A4");
    // Offsets are written with at least four digits, so a lone 0 comes back as 0000.
    EXPECT_EQ(FrxReference::Parse("$\"a.frx\":0")->ToString(), "$\"a.frx\":0000");
}

TEST(FrxFileTest, ReadsTextListsAndPicturesByOffset) {
    FrxFile frx = FrxFile::Load(kWizardFrx);
    // The records lie back to back. The icon takes a 12-byte header and 30 bytes, which ends at
    // 0x2A; this text takes a 4-byte length and 104 bytes, which ends at 0x96, where the list
    // starts.
    EXPECT_EQ(frx.ReadText(0x2A), "This wizard will guide you through the \r\ninstallation of the Sample product.\r\n"
                                  "\r\nTo continue, click Next.");
    EXPECT_EQ(frx.ReadList(0x96), (std::vector<std::string>{"Blend", "Box in", "Circle out"}));
    const std::string icon = frx.ReadPicture(0);
    EXPECT_EQ(icon.size(), 30u);
    // The length is passed explicitly because the literal starts with a NUL and would otherwise
    // give an empty string.
    EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));
    const std::string logo = frx.ReadPicture(0x149);
    EXPECT_EQ(logo.substr(0, 2), "BM");
    EXPECT_EQ(logo.size(), 62u);
    // A list image has its own reader, yet must yield the same bytes as the plain picture record
    // of the same logo.
    EXPECT_EQ(frx.ReadListImage(0xB5), logo);
    EXPECT_EQ(frx.ReadListImage(0x10F), icon);
}

TEST(FrxFileTest, RecordsOutsideTheFileOrWithoutTheirMarkerRaise) {
    FrxFile frx = FrxFile::Load(kWizardFrx);
    struct Case {
        const char* what;
        std::function<void()> read;
        long error;
    };
    // Offset 0x153 falls ten bytes into the record at 0x149, so unrelated bytes are taken as a
    // length. With 0xFFFFFFFF, a 32-bit sum such as offset + 4 would wrap to 3 and look valid.
    // Literals are split after a hex escape where the next letter would be read as another hex
    // digit.
    for (const Case& c : std::vector<Case>{
             {"offset past the end", [&] { frx.ReadText(0x5000); }, 62},
             {"length past the end", [&] { frx.ReadText(0x153); }, 62},
             {"huge offset", [&] { frx.ReadPicture(0xFFFFFFFF); }, 62},
             {"text read as a picture", [&] { frx.ReadPicture(0x2A); }, 321},
             {"list item past the end", [&] { FrxFile(std::string("\x02\x00\x01\x00" "A\x05\x00" "B", 8)).ReadList(0); }, 62},
             {"list image past the end", [&] { frx.ReadListImage(0x180); }, 62}}) {
        EXPECT_EQ(ErrorNumberOf(c.read), c.error) << c.what;
    }
    // A missing file has its own number, 53, apart from the errors for bad contents.
    EXPECT_EQ(ErrorNumberOf([] { FrxFile::Load("/nonexistent/Form1.frx"); }), 53);
}

TEST(FrxFileTest, PictureHeaderHoldsBothLengthsAndTheMarker) {
    // The first length also counts the marker and the second length, 8 bytes in all: 1000 gives
    // 1008, or F0 03, followed by 1000 itself as E8 03. Low bytes come first.
    EXPECT_EQ(FrxFile::PictureHeader(1000), std::string("\xF0\x03\x00\x00lt\x00\x00\xE8\x03\x00\x00", 12));
    EXPECT_EQ(FrxFile::PictureHeader(0), std::string("\x08\x00\x00\x00lt\x00\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(FrxFile(FrxFile::PictureHeader(3) + "abc").ReadPicture(0), "abc");
}

// Each form of picture record is written with the bytes its reader expects, and read back as a
// picture of that form: an empty picture and one with bytes, after a record of another kind.
TEST(FrxFileTest, EachPictureFormIsWrittenAsItsReaderReadsIt) {
    // The explicit 16 keeps the NUL in the middle of the id from ending the string.
    const std::string classId("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16);
    const std::string lt("lt\0\0", 4);
    struct Case {
        PictureForm form;
        std::string empty;  // the record of an empty picture
        std::string full;   // the record of "BMabc"
    };
    // The forms differ in what goes ahead of the marker and what the outer length counts. For the
    // 5 bytes of "BMabc", Plain and ClassIdRecord store 5 + 8 = 13 (0x0D), leaving out the class
    // id. PropertyBag counts the id too, 13 + 16 = 29 (0x1D), and ClassIdBare has no outer length.
    for (const Case& c : std::vector<Case>{
             {PictureForm::Plain, std::string("\x08\0\0\0", 4) + lt + std::string(4, '\0'),
              std::string("\x0D\0\0\0", 4) + lt + std::string("\x05\0\0\0", 4) + "BMabc"},
             {PictureForm::ClassIdBare, classId + lt + std::string(4, '\0'), classId + lt + std::string("\x05\0\0\0", 4) + "BMabc"},
             {PictureForm::ClassIdRecord, classId + std::string("\x08\0\0\0", 4) + lt + std::string(4, '\0'),
              classId + std::string("\x0D\0\0\0", 4) + lt + std::string("\x05\0\0\0", 4) + "BMabc"},
             {PictureForm::PropertyBag, std::string("\x18\0\0\0", 4) + classId + lt + std::string(4, '\0'),
              std::string("\x1D\0\0\0", 4) + classId + lt + std::string("\x05\0\0\0", 4) + "BMabc"},
         }) {
        SCOPED_TRACE(static_cast<int>(c.form));
        FrxFile frx;
        // The text record takes a 4-byte length and 2 letters, so the first picture starts at
        // offset 6 and not at 0.
        frx.AppendText("hi");
        EXPECT_EQ(frx.AppendPicture("", c.form), 6u);
        EXPECT_EQ(frx.AppendPicture("BMabc", c.form), 6u + c.empty.size());
        EXPECT_EQ(frx.Bytes(), std::string("\x02\0\0\0hi", 6) + c.empty + c.full);
        for (const std::uint32_t at : {6u, static_cast<std::uint32_t>(6 + c.empty.size())}) {
            // The form is not stored anywhere; it has to be recognised from the bytes at the
            // offset, even when the picture is empty.
            EXPECT_EQ(frx.PictureFormAt(at), c.form);
            EXPECT_EQ(frx.Record(at, FrxRecord::Picture), at == 6 ? c.empty : c.full);
        }
        EXPECT_EQ(frx.ReadPicture(6), "");
        EXPECT_EQ(frx.ReadPicture(static_cast<std::uint32_t>(6 + c.empty.size())), "BMabc");
    }
    // Six bytes are too few for a picture record, so this counts as reading past the end, not as a
    // wrong format.
    EXPECT_EQ(ErrorNumberOf([] { FrxFile(std::string("\x02\0\0\0hi", 6)).PictureFormAt(0); }), 62);
}

// A picture as an ActiveX control or a designer keeps it through its property bag: its own
// length, the picture object's class id, "lt", the picture's length and its bytes. Read empty and
// with its bytes, copied whole, and refused when its lengths disagree or it is cut short.
TEST(FrxFileTest, APictureStoredWithItsOwnLengthAheadOfTheClassId) {
    const std::string classId("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16);
    const std::string empty = std::string("\x18\0\0\0", 4) + classId + std::string("lt\0\0\0\0\0\0", 8);
    std::string bitmap = "BM";
    // Bytes 0xE0 to 0xFD are negative where char is signed, so they would show up any sign
    // extension while copying.
    for (int i = 0; i < 30; ++i) bitmap += static_cast<char>(0xE0 + i);
    // 0x20 is the 32 bytes of the bitmap; 0x38 is 56, those 32 plus 16 for the class id and 8 for
    // the marker and inner length.
    const std::string full = std::string("\x38\0\0\0", 4) + classId + std::string("lt\0\0\x20\0\0\0", 8) + bitmap;
    const std::string text = std::string("\x02\0\0\0hi", 6);
    // The leading text takes 6 bytes and the empty record 4 + 24 = 28, which puts the full record
    // at 34. The text after it shows that reading stops at the record's own end.
    const FrxFile frx(text + empty + full + text);
    EXPECT_EQ(frx.ReadPicture(6), "");
    EXPECT_EQ(frx.Record(6, FrxRecord::Picture), empty);
    EXPECT_EQ(frx.ReadPicture(34), bitmap);
    EXPECT_EQ(frx.Record(34, FrxRecord::Picture), full);
    FrxFile copy;
    // A record holds lengths but no offsets, so it can be moved to another file unchanged.
    EXPECT_EQ(copy.AppendRecord(frx.Record(34, FrxRecord::Picture)), 0u);
    EXPECT_EQ(copy.ReadPicture(0), bitmap);

    std::string wrongLength = full;
    // 0x39 is one more than the 56 bytes the inner length implies. It also reaches one byte past
    // the end, but the disagreement is what gets reported, hence 321 and not 62.
    wrongLength[0] = '\x39';
    EXPECT_EQ(ErrorNumberOf([&] { FrxFile(wrongLength).ReadPicture(0); }), 321);
    // Here the lengths agree and only the data is a byte short, so both the reader and the raw
    // copy raise 62.
    EXPECT_EQ(ErrorNumberOf([&] { FrxFile(full.substr(0, full.size() - 1)).ReadPicture(0); }), 62);
    EXPECT_EQ(ErrorNumberOf([&] { FrxFile(full.substr(0, full.size() - 1)).Record(0, FrxRecord::Picture); }), 62);
}

namespace {

// Bytes as written, from a list of byte values and texts.
std::string Bytes(std::initializer_list<std::string_view> parts) {
    std::string bytes;
    for (std::string_view part : parts) bytes += part;
    return bytes;
}

// Two bytes, low byte first, so 300 becomes 2C 01. The value must fit in 16 bits, since higher
// bits are dropped.
std::string Word(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

}  // namespace

// A text box's Text kept on a line without "$" (`Text = "Form1.frx":0000`): a one-byte length,
// widened by FF escapes for longer texts.
TEST(FrxFileTest, AShortTextHasAOneByteLength) {
    EXPECT_EQ(FrxFile(std::string("\x02hi", 3)).ReadShortText(0), "hi");
    // A zero length ends the record at once; the bytes behind it belong to something else.
    EXPECT_EQ(FrxFile(std::string("\x00\x03" "abc", 5)).ReadShortText(0), "");
    EXPECT_EQ(FrxFile(std::string("xx\x03" "abc\x01z", 8)).ReadShortText(2), "abc");
    const std::string long300(300, 'L');
    // FF is not a length but says that a word follows.
    EXPECT_EQ(FrxFile("\xFF" + Word(300) + long300).ReadShortText(0), long300);
    const std::string huge(70000, 'H');
    // A word of FFFF after the first FF says that a four-byte length follows: 70 11 01 00 is
    // 0x11170, or 70000.
    EXPECT_EQ(FrxFile(std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7) + huge).ReadShortText(0), huge);
    // The cuts fall in the text, inside the length word, and in the text after a complete word.
    // These are C strings, so a case added here cannot contain a NUL byte.
    for (const char* cut : {"\x05hi", "\xFF\x01", "\xFF\x2C\x01" "abc"})
        EXPECT_EQ(ErrorNumberOf([&] { FrxFile(cut).ReadShortText(0); }), 62) << cut;
    // An offset equal to the file size has no length byte left to read.
    EXPECT_EQ(ErrorNumberOf([] { FrxFile(std::string("\x02hi", 3)).ReadShortText(3); }), 62);
}

TEST(FrxFileTest, AShortTextIsWrittenAsItIsRead) {
    struct Case {
        std::size_t length;
        std::string header;
    };
    // The lengths sit on both sides of each switch. 254 still fits one byte, but 255 would read as
    // the escape and takes a word. 0xFFFD is the last length written as a word; 0xFFFE already
    // takes the four-byte form.
    for (const Case& c : std::vector<Case>{{0, std::string(1, '\0')},
                                           {2, "\x02"},
                                           {254, "\xFE"},
                                           {255, "\xFF" + Word(255)},
                                           {0xFFFD, "\xFF" + Word(0xFFFD)},
                                           {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                                           {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}}) {
        // Four bytes of other data in front make sure offsets are honoured, so the record starts
        // at 4.
        FrxFile frx(std::string("lead"));
        const std::string text(c.length, 't');
        EXPECT_EQ(frx.AppendShortText(text), 4u);
        EXPECT_EQ(frx.Bytes(), "lead" + c.header + text) << c.length;
        EXPECT_EQ(frx.ReadShortText(4), text) << c.length;
        EXPECT_EQ(frx.Record(4, FrxRecord::ShortText), c.header + text) << c.length;
    }
}

// A combo box's or list box's List: the item count, a word, then each item's length and text.
TEST(FrxFileTest, AListRecordHasAWordAheadOfItsItems) {
    // The zero-length item must survive as an empty string, not be dropped or end the list.
    const std::string list = Bytes({Word(5), Word(0x15), Word(21), "Northwind Traders Ltd", Word(3), "Ann", Word(0), "",
                                    Word(4), "B\"rt", Word(1), "C"});
    // The 3 bytes in front put the list at offset 3, and the trailing "after" shows that Record
    // stops behind the last item.
    FrxFile frx(std::string("\x02hi", 3) + list + "after");
    EXPECT_EQ(frx.ReadList(3), (std::vector<std::string>{"Northwind Traders Ltd", "Ann", "", "B\"rt", "C"}));
    EXPECT_EQ(frx.Record(3, FrxRecord::List), list);
    // An empty list is still four bytes long, the count and the word after it.
    EXPECT_EQ(FrxFile(Bytes({Word(0), Word(0)})).ReadList(0), std::vector<std::string>{});
    EXPECT_EQ(ErrorNumberOf([] { FrxFile(Word(0)).ReadList(0); }), 62) << "the word is part of the record";
    // Losing one byte cuts off the text of the last item, "C", whose length still promises it.
    EXPECT_EQ(ErrorNumberOf([&] { FrxFile(list.substr(0, list.size() - 1)).ReadList(0); }), 62);
}
