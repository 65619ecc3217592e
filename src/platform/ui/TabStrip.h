#pragma once
// VB's TabStrip: keyed tabs, the selected tab and the client area where the pages go.
//
// A new selection, by the user's click or from code (SelectedItem, Tab.Selected), raises
// BeforeClick (which can cancel it) and then Click; choosing the tab already selected raises
// nothing. The first tab added becomes the selected one without an event; removing the
// selected tab selects the one that takes its place, also without an event.
//
// The client area (ClientLeft, ClientTop, ClientWidth, ClientHeight, in the container's scale)
// is the strip less a 2-pixel border and the rows of tab headers on
// the side Placement names (0 top, 1 bottom, 2 left, 3 right). A row is TabFixedHeight high when
// that is set, else the font's line height and 7 pixels (20 pixels at 8.25 points). There is one
// row, or with MultiRow as many as the tabs fill along that side: a tab is TabFixedWidth wide
// with the fixed width style (2) when that is set, else its caption's width and 12 pixels, at
// least TabMinWidth; a tab that does not fit in a row starts the next one. Style, Separators
// and TabStyle change nothing of the area.
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/KeyedList.h"
#include "platform/ui/Tab.h"

namespace ui {

class TabStrip : public Control {
public:
    TabStrip();
    std::string TypeName() const override { return "TabStrip"; }
    bool CanFocus() const override { return true; }

    KeyedList<Tab>& Tabs() { return tabs_; }
    const KeyedList<Tab>& Tabs() const { return tabs_; }

    Tab* SelectedItem() const { return selected_; }
    // A tab of another strip, or nullptr while tabs exist, raises 380.
    void SetSelectedItem(Tab* tab);
    // The user clicks `tab`.
    void ClickTab(Tab& tab);

    // 0 top, 1 bottom, 2 left, 3 right; others raise 380.
    int Placement() const { return placement_; }
    void SetPlacement(int placement);
    // 0 tabs, 1 buttons, 2 flat buttons; others raise 380.
    int Style() const { return style_; }
    void SetStyle(int style);
    bool MultiRow() const { return multiRow_; }
    void SetMultiRow(bool on) { multiRow_ = on; }
    bool Separators() const { return separators_; }
    void SetSeparators(bool on) { separators_ = on; }
    // In twips; 0 for none.
    double TabFixedHeight() const { return tabFixedHeight_; }
    void SetTabFixedHeight(double height);
    double TabFixedWidth() const { return tabFixedWidth_; }
    void SetTabFixedWidth(double width);
    double TabMinWidth() const { return tabMinWidth_; }
    void SetTabMinWidth(double width);
    // 0 justified, 1 non-justified, 2 fixed.
    int TabWidthStyle() const { return tabWidthStyle_; }
    void SetTabWidthStyle(int style);
    // 0 tabs side by side, 1 opposite.
    int TabStyle() const { return tabStyle_; }
    void SetTabStyle(int style);
    // The number of rows of tab headers.
    int Rows() const;
    Control* ImageList() const { return imageList_; }
    void SetImageList(Control* imageList) { imageList_ = imageList; }

    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;

    std::vector<std::string> DescribeItems() const override;
    bool PressKey(int keyCode, int shift) override;

    Event<int&> OnBeforeClick;  // Cancel

private:
    friend class Tab;
    void Choose(Tab* tab);
    struct Area {
        double left, top, width, height;
    };
    Area ClientTwips() const;

    KeyedList<Tab> tabs_;
    Tab* selected_ = nullptr;
    int placement_ = 0;
    int style_ = 0;
    bool multiRow_ = false;
    bool separators_ = false;
    double tabFixedHeight_ = 0;
    double tabFixedWidth_ = 0;
    double tabMinWidth_ = 0;
    int tabWidthStyle_ = 0;
    int tabStyle_ = 0;
    Control* imageList_ = nullptr;
};

}  // namespace ui
