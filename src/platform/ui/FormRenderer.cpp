/*
 * Turns a form's tree of controls into indented lines of text. Text writes the form's own line and
 * starts Level, which writes a line for each child through Line and then calls itself for what
 * lies inside that child. They all append to one string, so the order of the calls is the order of
 * the lines.
 */
#include "platform/ui/FormRenderer.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"

namespace ui {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

namespace {

// A null `container` asks for the controls placed directly on the host. What lies in an invisible
// container is not reached, since Level goes down only through the controls listed here.
std::vector<Control*> Children(const ControlHost& host, const Control* container) {
    std::vector<Control*> children;
    for (Control* control : host.Controls())
        if (control->Container() == container && control->Visible() && control->Rendered())
            children.push_back(control);
    // A tab strip comes before the pages that lie over it, whatever their tab order.
    auto isStrip = [](const Control* c) { return dynamic_cast<const TabStrip*>(c) != nullptr; };
    // After the strips come controls by tab index, then those without one, which keep the host's
    // order because the sort is stable.
    std::stable_sort(children.begin(), children.end(), [&](const Control* a, const Control* b) {
        if (isStrip(a) != isStrip(b)) return isStrip(a);
        if (a->HasTabIndex() != b->HasTabIndex()) return a->HasTabIndex();
        return a->HasTabIndex() && a->TabIndex() < b->TabIndex();
    });
    return children;
}

std::string Indent(int depth) { return std::string(static_cast<size_t>(2 * depth), ' '); }

}  // namespace

std::string FormRenderer::Text() const {
    std::string out = "Form " + form_.Name() + " " + Quoted(form_.Caption()) + "\n";
    Level(form_, nullptr, 1, out);
    return out;
}

void FormRenderer::Level(const ControlHost& host, const Control* container, int depth,
                         std::string& out) const {
    for (const Control* control : Children(host, container)) {
        Line(*control, depth, out);
        // A user control's constituents are in its own list, so the walk restarts there with no
        // container; a plain container's controls belong to the same host.
        if (auto* inner = dynamic_cast<const ControlHost*>(control))
            Level(*inner, nullptr, depth + 1, out);
        if (control->IsContainer()) Level(host, control, depth + 1, out);
    }
}

void FormRenderer::Line(const Control& control, int depth, std::string& out) const {
    // The marker has a column of its own, so the focus does not shift the text.
    out += control.HasFocus() ? ">" : " ";
    out += Indent(depth) + control.TypeName() + " " + control.DisplayName();
    std::string value = control.Describe();
    if (!value.empty()) out += " " + value;
    std::vector<std::string> flags = control.DescribeFlags();
    if (!control.Enabled()) flags.insert(flags.begin(), "disabled");
    if (!flags.empty()) {
        out += " [";
        for (size_t i = 0; i < flags.size(); ++i) out += (i ? ", " : "") + flags[i];
        out += "]";
    }
    out += "\n";
    for (const std::string& item : control.DescribeItems())
        out += " " + Indent(depth + 1) + item + "\n";
}

}  // namespace ui
