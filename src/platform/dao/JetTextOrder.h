#pragma once
// How the engine compares and sorts text (its "General" order), for every letter of the machine's
// code page:
// - letter case never counts: "GARCÍA PEÑA" = "garcía peña";
// - blanks at the end never count: "ann smith " = "ann smith";
// - an accented letter sorts with its base letter ("Bólido" before "Bottom", "CÁRDENAS" before
//   "CUEVAS"), after the plain letter when all else is equal ("Cote" before "Coté"); Æ, Œ, ß and
//   Þ sort as the two letters they stand for;
// - hyphens and apostrophes are passed over at first ("B's" after "Bottom-Dollar"), telling two
//   texts apart only when nothing else does ("coop" before "co-op");
// - blanks and signs sort before digits, digits before letters.
// - a full-width form of an ASCII character is that character ("ＡＢＣ" = "abc"), and so is the
//   ideographic space a blank, in UTF-8 text (ANSI text has neither).
// - a character the code page lacks (text in UTF-8, from a file that stores Unicode) sorts by
//   itself, as Windows sorts it beside the page's own: a Latin letter with an accent with its
//   base letter, a letter of another script after the Latin ones, the scripts in the order of
//   their characters (Greek, then Cyrillic, ..., then the East Asian ones), a Greek letter with
//   a tonos or a dialytika, the final sigma and the Cyrillic ё with their base letter, a mark
//   that combines with the letter before it as an accent, any other character as a sign. So
//   "Ωmega" sorts before "Ωμέγα", and both after "zeta".
// Two texts are equal only when they are the same but for letter case, width and blanks at the
// end: an accent or a hyphen makes them differ, however they sort. A character the code page
// lacks tells two texts apart: "علی" (with the Farsi yeh) is neither "عل?" nor "علئ".
//
// Texts of plain ASCII letters, digits, blanks and signs (no hyphen or apostrophe) compare by a
// table of weights, byte by byte, without building sort keys; so do their common beginnings with
// any text, up to the first byte that decides. That holds for UTF-8 as for ANSI text, whose bytes
// below 0x80 are the same characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dao {

class JetTextOrder {
public:
    // Less than 0, 0 or more than 0 as `a` sorts before, equal to or after `b` (ANSI text).
    static int Compare(std::string_view a, std::string_view b);
    // The same for texts in UTF-8 (as SQLite hands a collation its operands).
    static int CompareUtf8(std::string_view a, std::string_view b);
    // A letter of the code page in lower case; any other byte as it is.
    static char Fold(char c);
    // A character of UTF-8 text as texts equal to each other hold it alike: a full-width form as
    // its ASCII character, a letter (of the page, or of Latin, Greek or Cyrillic beyond it) in
    // lower case; any other character as it is.
    static char32_t FoldCharacter(char32_t c);
    // The text with every letter folded so (one byte for one, so that a place in it is the same
    // place in the text): two texts of one length are equal by the comparison when these are.
    static std::string Folded(std::string_view text);
    // The place of an ASCII byte among the characters (the same for both cases of a letter), by
    // which texts of such bytes compare a byte at a time; nullopt for a hyphen or an apostrophe,
    // which are passed over, and for a byte beyond ASCII.
    static std::optional<std::uint32_t> AsciiWeight(char c);
};

}  // namespace dao
