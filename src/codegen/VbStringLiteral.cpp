/*
 * Turns a text into one or more Visual Basic string expressions, reading it once, character by
 * character. Pieces feeds a PieceWriter, which holds the piece being built and moves it to the
 * result when the next part would not fit. Finish must be called last, or the final piece is lost.
 */
#include "codegen/VbStringLiteral.h"

#include <limits>

namespace qv {

namespace {

constexpr unsigned char Tab = 9;

// The term that stands for a character no source line can hold; "" for one that goes between
// quotes.
std::string Term(unsigned char c) {
    if (c >= 32 || c == Tab) return "";
    if (c == 13) return "vbCr";
    if (c == 10) return "vbLf";
    if (c == 0) return "vbNullChar";
    return "Chr$(" + std::to_string(c) + ")";
}

// Builds one piece after another, each within its width.
class PieceWriter {
public:
    PieceWriter(std::vector<std::string>& pieces, std::size_t firstWidth, std::size_t width)
        : pieces_(pieces), limit_(firstWidth), width_(width) {}

    void Character(char c) {
        // The cast keeps characters above 127 from turning negative where char is signed, which
        // would make them look like control characters.
        const std::string term = Term(static_cast<unsigned char>(c));
        if (term.empty())
            Quoted(c);
        else
            Joined(term);
    }

    void Finish() {
        if (piece_.empty()) piece_ = "\"\"";
        Close();
        pieces_.push_back(std::move(piece_));
    }

private:
    void Quoted(char c) {
        const std::size_t size = c == '"' ? 2 : 1;
        // The room for the closing quote is counted in advance, so Close never pushes a piece over
        // its limit.
        const std::size_t needed = open_ ? piece_.size() + 1 + size : Joint() + 2 + size;
        if (needed > limit_ && !piece_.empty()) NextPiece();
        if (!open_) {
            if (!piece_.empty()) piece_ += " & ";
            piece_ += '"';
            open_ = true;
        }
        piece_ += c;
        if (c == '"') piece_ += '"';
    }

    void Joined(const std::string& term) {
        Close();
        // At width 12 the text a, CR, b gives "a" & vbCr with 10 characters; adding "b" would need
        // 16, so it starts the next piece.
        if (Joint() + term.size() > limit_ && !piece_.empty()) NextPiece();
        if (!piece_.empty()) piece_ += " & ";
        piece_ += term;
    }

    // The piece's length with the joint to a next part.
    std::size_t Joint() const { return piece_.empty() ? 0 : piece_.size() + (open_ ? 1 : 0) + 3; }

    void Close() {
        if (open_) piece_ += '"';
        open_ = false;
    }

    void NextPiece() {
        Close();
        pieces_.push_back(std::move(piece_));
        piece_.clear();
        // Only the first piece has a limit of its own; from here on the general width holds.
        limit_ = width_;
    }

    std::vector<std::string>& pieces_;
    std::size_t limit_;
    std::size_t width_;
    std::string piece_;
    bool open_ = false;
};

}  // namespace

std::string VbStringLiteral::Expression() const {
    constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    // Finish adds a piece even for an empty text, so front() has one to return.
    return Pieces(unlimited, unlimited).front();
}

std::vector<std::string> VbStringLiteral::Pieces(std::size_t firstWidth, std::size_t width) const {
    std::vector<std::string> pieces;
    if (firstWidth < MinimumWidth || width < MinimumWidth) return pieces;
    PieceWriter writer(pieces, firstWidth, width);
    for (char c : text_) writer.Character(c);
    writer.Finish();
    return pieces;
}

}  // namespace qv
