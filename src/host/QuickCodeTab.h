#pragma once
// The page of the "&Quick code" tab (the code tools' quick-code list), as the tool window uses it.
#include "host/TabPage.h"

namespace qv {

class QuickCodeTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlQuickCode";
    using TabPage::TabPage;

    // Reloads the quick-code button list.
    virtual void Setup() = 0;
};

}  // namespace qv
