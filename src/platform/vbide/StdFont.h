#pragma once
// The Font of a designer control. A control without a font of its own shows its container's
// (the form's default is "MS Sans Serif" 8.25); changing any attribute gives it a font of its own,
// written as a `BeginProperty Font` group, or drops the group again when the font becomes the
// container's.
#include <memory>
#include <string>

namespace vbide {

class VBControl;

struct FontValues {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    long charset = 0;
    long weight = 400;
    bool underline = false;
    bool italic = false;
    bool strikethrough = false;

    bool operator==(const FontValues&) const = default;
};

class StdFont {
public:
    explicit StdFont(std::shared_ptr<VBControl> control) : control_(std::move(control)) {}

    std::string Name() const { return Values().name; }
    void SetName(const std::string& name);
    double Size() const { return Values().size; }
    void SetSize(double size);
    bool Bold() const { return Values().weight >= 700; }
    void SetBold(bool bold);
    bool Italic() const { return Values().italic; }
    void SetItalic(bool italic);
    bool Underline() const { return Values().underline; }
    void SetUnderline(bool underline);
    bool Strikethrough() const { return Values().strikethrough; }
    void SetStrikethrough(bool strikethrough);
    long Weight() const { return Values().weight; }
    long Charset() const { return Values().charset; }

    // The font the control shows.
    FontValues Values() const;

    // The font a form-file block holds, or its container's when it holds none.
    static FontValues Effective(const class FormObject& node);

private:
    template <class Change>
    void Apply(Change change);

    std::shared_ptr<VBControl> control_;
};

}  // namespace vbide
