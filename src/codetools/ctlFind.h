#pragma once
// The "&Find" tab: two searches over the active project and one list of their hits, on the
// pages of its own tab strip.
//
//   "&Code"     finds a text in the code of every component, one hit per occurrence; without
//               "Match Case" letters compare without regard to case (as the machine's code page
//               pairs them, one byte one character, so columns are those of the text). Hits in a line never
//               overlap: the next one is looked for after the previous one ("aa" in "aaaa":
//               columns 1 and 3). The code is read afresh from each module for every search,
//               and looked at line by line only when the module's whole text holds the find text.
//   "&Control"  finds the controls of one type in the saved project's designer files (form, MDI
//               form, property page, user control, user document, MS form): an intrinsic type,
//               an ActiveX type chosen in the component selector, or one of the project's user
//               controls ("Project1.ucGauge"). Each file is read once per search, as far as its
//               first "Attribute" line, keeping its "Begin", "End" and "Index" lines; a
//               "Begin <type> <name>" line is a hit, its array index the value of the "Index"
//               line that follows before the next "Begin" or "End".
//   "&Results"  a grid of the hits of the last search, sorted by component, line and text,
//               read row by row as it shows them, without column headers, with row selectors
//               and odd and even rows in two colours; a double click or Enter on a row opens the
//               hit: a code hit is selected in its code pane, a control hit becomes the only
//               control selected on its designer. The "Line" column shows after a code search
//               and hides after a control search; it tells which kind the rows are.
//
// A search shows its progress in the tool window, yields to the IDE as it goes (the code search
// every tenth line of a module holding the text, the control search after every component) and
// stops at the next such point after Stop is pressed, showing what it found so far. While a
// search runs, Enter in the find text and every Find button are ignored. The component
// selector is the registered user control "ctlControlSelect", or a stand-in with no entries.
//
// Errors of the searches go to the error report under "ctlFind" and the procedure's name;
// Continue goes on after the failing step, Cancel leaves the search (the Find buttons come back).
// Opening a hit, reading a row, switching pages and project events pass over what fails.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codetools/FindResult.h"
#include "host/FindTab.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Grid;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
}  // namespace ui

namespace dao {
class Value;
}

namespace vb {
class ErrorTrap;
class LateBound;
}  // namespace vb

namespace vbide {
class TextSearch;
}

namespace qv {

class IMessages;

class ctlFind : public FindTab {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlFind";

    // The intrinsic control types, in the order they are added (the list shows them sorted).
    static const std::vector<std::string>& IntrinsicTypes();

    ctlFind();
    ~ctlFind() override;

    void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) override;

    // The hits of the last search: the first n, n being the results grid's row count.
    const std::vector<FindResult>& Results() const { return m_aResults; }
    bool Searching() const { return m_bRunning; }

    // The columns (from 1) where the find text occurs in the line, each found after the end of
    // the one before.
    static std::vector<long> FindInLine(std::string_view line, const vbide::TextSearch& search);

    ui::TabStrip& tabMain;
    ui::PictureBox& picCode;
    ui::Label& lbl;
    ui::TextBox& txtFind;
    ui::CommandButton& cmdFind;
    ui::CommandButton& cmdStop;
    ui::CheckBox& chkMatchCase;
    ui::PictureBox& picControl;
    ui::Label& lblIntrinsic;
    ui::ComboBox& cmbIntrinsic;
    ui::Label& lblComponent;
    ui::UserControl& ctlControlSelect1;
    ui::Label& lblUserControl;
    ui::ComboBox& cmbUserControl;
    ui::CommandButton& cmdStopControl;
    ui::Grid& grdResults;
    ui::CommandButton& cmdFindControl(int index) const;

protected:
    void Resize() override;

private:
    // The code search.
    void FindCode();
    void FindInComponent(vb::ErrorTrap& trap, vbide::VBComponent& component, const vbide::TextSearch& search, long& n);
    // The control search.
    void FindControl(std::string sType, int index);
    void FindInFile(const std::string& sPath, const std::string& sType, long& n,
                    const std::shared_ptr<vbide::VBComponent>& component);
    std::string LoadFile(const std::string& sPath);
    ui::Control& TypeSource(int index) const;
    void TypeSourceFocus(int index) const;
    void DataRefresh();
    // The component selector reads its libraries afresh, or, while a search runs, once it has
    // ended: the selector's refresh shows its progress in the tool window, where it would take
    // the place of the search's.
    void SelectorRefresh();
    bool ControlPageShown() const;
    void LoadIntrinsicControls();
    void LoadUserControls();
    const vb::LateBound& ControlSelect() const;

    // Shared by both searches.
    // Marks a search running while it lives; when the search is left on Cancel, the Find
    // buttons and the progress bar come back all the same.
    class RunningSearch {
    public:
        RunningSearch(ctlFind& tab, ui::CommandButton& find, ui::CommandButton& stop, const vb::ErrorTrap& trap);
        ~RunningSearch();
        RunningSearch(const RunningSearch&) = delete;
        RunningSearch& operator=(const RunningSearch&) = delete;

    private:
        ctlFind& tab_;
        ui::CommandButton& find_;
        ui::CommandButton& stop_;
        const vb::ErrorTrap& trap_;
    };
    // The pressed Find button back in its place, Stop hidden, every Find button enabled.
    void FindButtonsBack(ui::CommandButton& find, ui::CommandButton& stop);
    void ResultStore(long n, FindResult hit);
    void StopTakesPlaceOf(ui::CommandButton& stop, ui::CommandButton& find);
    void ResultsShow(long n);
    IMessages& MessagesWindow() const;

    void cmdFind_Click();
    void txtFind_KeyPress(int& keyAscii);
    void cmdStop_Click() { m_bStop = true; }
    void cmdFindControl_Click(int index);
    void cmdStopControl_Click() { m_bStop = true; }
    void grdResults_ResultOpen();
    void grdResults_UnboundReadData(long row, std::vector<dao::Value>& values) const;
    void tabMain_Click();

    std::vector<FindResult> m_aResults;
    bool m_bStop = false;
    bool m_bRunning = false;
    // Reduced texts of the form files read by the running control search, by path.
    std::map<std::string, std::string> m_dicFiles;
    std::shared_ptr<vbide::VBProject> m_oProject;
    bool m_bChanged = false;
    bool m_bSelectorDue = false;  // the selector's refresh waits for the running search
};

}  // namespace qv
