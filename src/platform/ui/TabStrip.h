#pragma once
// VB's TabStrip: keyed tabs, the selected tab and the client area where the pages go.
//
// A new selection, by the user's click or from code (SelectedItem, Tab.Selected), raises
// BeforeClick (which can cancel it) and then Click; choosing the tab already selected raises
// nothing. The first tab added becomes the selected one without an event; removing the
// selected tab selects the one that takes its place, also without an event.
//
// The client area (ClientLeft, ClientTop, ClientWidth, ClientHeight, in the container's scale)
// is the strip less a 2-pixel border and a 20-pixel row of tab headers on the side Placement
// names (0 top, 1 bottom, 2 left, 3 right).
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
    Control* imageList_ = nullptr;
};

}  // namespace ui
