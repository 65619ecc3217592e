#pragma once
// Where things stand in the definition of a table as a Jet file stores it (Jet 4 layout; Jet 3 in
// parentheses): a header of 63 (43) bytes with the number of columns at 45 (25), of logical
// indexes at 47 (27) and of real indexes at 51 (31); 12 (8) bytes a real index; 25 (18) bytes a
// column, listed by their numbers, each with the column's number at byte 5 (1) and its place in
// the table at byte 9 (5); the column names, each after a length of 2 (1) bytes; then 52 (39)
// bytes a real index: 4 bytes (none), ten key slots of a 2-byte column number (0xFFFF unused) and
// an order byte (0 descending), and the index flags at byte 46 (38); then 28 (20) bytes a logical
// index, with the number of the real index it uses at byte 8 (4). The bytes read are the
// definition's pages joined, every page after the first without its 8-byte header.
#include <cstddef>

namespace dao {

struct JetDefinitionLayout {
    size_t columnCount, logicalCount, realCount, headerSize;
    size_t realEntrySize, columnSize, nameLengthSize;
    size_t realIndexSize, keysAt, flagsAt;
    size_t logicalIndexSize, realIndexAt;
    size_t columnNumberAt, columnPlaceAt;  // within a column's entry

    static const JetDefinitionLayout& Of(bool jet4) {
        static constexpr JetDefinitionLayout kJet4{45, 47, 51, 63, 12, 25, 2, 52, 4, 46, 28, 8, 5, 9};
        static constexpr JetDefinitionLayout kJet3{25, 27, 31, 43, 8, 18, 1, 39, 0, 38, 20, 4, 1, 5};
        return jet4 ? kJet4 : kJet3;
    }
};

}  // namespace dao
