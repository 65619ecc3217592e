// The list-view page of the string-to-code wizard (the preview built from the text, the column
// editor and the key panel) and the code page's writing.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "codetools/StringCode.h"
#include "codetools/frmStringWizard.h"
#include "host/basMain.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "naming/basNaming.h"
#include "platform/ui/Color.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"

namespace qv {

namespace {

// CodeCreate shows this when StringCode hands back no code although the call itself went through.
constexpr const char* TooLong = "The text is too long to be written as code";
// The position in this array is the alignment value itself: the list index of cmbAlignment goes to
// the column unchanged, so entry 2 centers it and the order must stay as it is.
constexpr const char* AlignmentCaptions[] = {"0 - lvwColumnLeft", "1 - lvwColumnRight", "2 - lvwColumnCenter"};

// The pieces of `text` between the occurrences of `delimiter`, the piece after the last included.
std::vector<std::string_view> Split(std::string_view text, std::string_view delimiter) {
    // At least one piece comes back, even for an empty text, so callers use back() and [0]
    // unchecked. Neighboring delimiters give empty pieces: "a\t\tb" split at the tab gives "a", ""
    // and "b". The pieces are views into `text` and hold only as long as it does. `delimiter` must
    // not be empty, or the search would never advance.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + delimiter.size();
    }
}

// The rows of a text: every piece followed by a line break, and the last piece when it is not
// empty (a pasted table whose last row has no line break keeps that row).
std::vector<std::string_view> Rows(std::string_view text) {
    std::vector<std::string_view> rows = Split(text, "\r\n");
    // Only one empty piece is dropped: "a\r\nb\r\n" gives two rows, while "a\r\n\r\n" gives "a"
    // and a blank row. An empty text gives no rows.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// The texts of an item in `columns` columns: its own text, then its sub-items.
std::vector<std::string> ItemFields(const ui::ListItem& item, int columns) {
    std::vector<std::string> fields{item.Text()};
    // Sub-item j belongs to column j + 1, because column 1 is the item's own text; fields[c - 1]
    // is therefore the text of column c.
    for (int j = 1; j < columns; ++j) fields.push_back(item.SubItems(j));
    return fields;
}

// Writes the texts back; sub-items past the last text are emptied.
void ItemFieldsSet(ui::ListItem& item, const std::vector<std::string>& fields, int columns) {
    // `fields` is empty after cmdRemoveColumn_Click has taken out the only column.
    item.SetText(fields.empty() ? "" : fields.front());
    for (int j = 1; j < columns; ++j) item.SetSubItems(j, j < static_cast<int>(fields.size()) ? fields[j] : "");
}

}  // namespace

// Layout -------------------------------------------------------------------------------------

void frmStringWizard::ListViewPageSetUp() {
    tabListView1.SetContainer(&picWizard(3));
    for (const char* caption : {"&Preview", "&Columns", "&Key"}) tabListView1.Tabs().Add(0, "", caption);
    tabListView1.Move(120, 120, 7215, 3555);
    lvw.SetContainer(&picWizard(3));
    lvw.SetView(ui::listview::Report);
    lvw.Move(180, 480, 7095, 3135);
    // Panel 0 belongs to the "Columns" tab and panel 1 to the "Key" tab. They share the list's
    // rectangle and start hidden, so the preview shows first. Both must exist before the two calls
    // below, which put their controls into them.
    for (int i = 0; i < 2; ++i) {
        auto& panel = AddElement<ui::PictureBox>("picTab", i);
        panel.SetContainer(&picWizard(3));
        panel.SetBorderStyle(0);
        panel.SetTabStop(false);
        panel.SetVisible(false);
        panel.Move(180, 480, 7095, 3135);
    }
    ColumnsPanelSetUp();
    KeyPanelSetUp();
}

void frmStringWizard::ColumnsPanelSetUp() {
    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &lblIndex, &txtIndex, &udIndex, &cmdInsertColumn, &cmdRemoveColumn, &lblText, &txtText,
             &lblAlignment, &cmbAlignment, &lblWidth, &txtWidth})
        inside->SetContainer(&picTab(0));
    lblIndex.SetCaption("&Index:");
    lblIndex.Move(240, 300, 1095, 195);
    // The index is locked against typing; it changes through the spinner, a click on a column
    // header or the code below. "0" names no column, so the edit handlers do nothing until another
    // index is set.
    txtIndex.SetLocked(true);
    txtIndex.SetText("0");
    txtIndex.Move(1440, 240, 615, 315);
    // With the buddy in step, each move of the spinner rewrites txtIndex, and txtIndex_Change then
    // loads that column into the editor.
    udIndex.SetBuddyControl(&txtIndex);
    udIndex.SetSyncBuddy(true);
    udIndex.Move(2055, 240, 255, 315);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&txtIndex, &udIndex, &txtText, &txtWidth, &cmbAlignment}) {
        control->SetEnabled(false);
        control->SetBackColor(ui::color::ButtonFace);
    }
    cmdInsertColumn.SetCaption("I&nsert Column");
    cmdInsertColumn.Move(2640, 240, 1455, 345);
    cmdRemoveColumn.SetCaption("&Remove Column");
    cmdRemoveColumn.Move(4200, 240, 1455, 345);
    lblText.SetCaption("&Text:");
    lblText.Move(240, 780, 1095, 195);
    txtText.Move(1440, 720, 4215, 315);
    lblAlignment.SetCaption("Align&ment:");
    lblAlignment.Move(240, 1260, 1095, 195);
    cmbAlignment.SetStyle(ui::combostyle::DropDownList);
    for (const char* caption : AlignmentCaptions) cmbAlignment.AddItem(caption);
    cmbAlignment.Move(1440, 1200, 2415, 315);
    lblWidth.SetCaption("&Width:");
    lblWidth.Move(240, 1740, 1095, 195);
    txtWidth.Move(1440, 1680, 1215, 315);
}

void frmStringWizard::KeyPanelSetUp() {
    fraItemKey.SetContainer(&picTab(1));
    fraItemKey.SetCaption("Item Key");
    fraItemKey.Move(240, 120, 5415, 1575);
    // The controls go into the frame, not straight into the panel, so their positions count from
    // the frame's corner.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&chkItemKey, &lblKeyColumn, &cmbKeyColumn, &lblKeySuffix, &txtKeySuffix})
        inside->SetContainer(&fraItemKey);
    chkItemKey.SetCaption("Use ListItem Key");
    chkItemKey.Move(240, 300, 2415, 255);
    lblKeyColumn.SetCaption("Column to use:");
    lblKeyColumn.Move(240, 720, 1335, 195);
    // Only listed titles can be chosen. Entry i stands for column i + 1, and CodeCreate passes on
    // that list index, not the title.
    cmbKeyColumn.SetStyle(ui::combostyle::DropDownList);
    cmbKeyColumn.Move(1680, 660, 2415, 315);
    lblKeySuffix.SetCaption("Key Suffix:");
    lblKeySuffix.Move(240, 1140, 1335, 195);
    txtKeySuffix.Move(1680, 1080, 2415, 315);
}

// The preview --------------------------------------------------------------------------------

void frmStringWizard::ListViewString() {
    vb::ErrorTrap trap(FormName, "ListViewString");
    // `rows`, `titles` and `fields` are views into this string, so it has to outlive them all.
    const std::string text = txtString.Text();
    const std::vector<std::string_view> rows = Rows(text);
    std::size_t widest = 0;
    // A row has one field more than it has tabs: with "a\tb" and "a\tb\tc" the widest count is 2,
    // which makes 3 columns. An empty text still gets one column.
    for (std::string_view row : rows) widest = std::max(widest, static_cast<std::size_t>(std::count(row.begin(), row.end(), '\t')));
    const int columns = static_cast<int>(widest) + 1;
    trap([&] {
        udIndex.SetMin(1);
        udIndex.SetMax(columns);
    });
    // Clearing the headers also drops the titles, widths and alignments edited since the last
    // build.
    trap([&] { lvw.ColumnHeaders().Clear(); });
    const bool titled = chkFirstRowFields.Value() == ui::checkvalue::Checked;
    std::vector<std::string_view> titles;
    if (titled && !rows.empty()) titles = Split(rows.front(), "\t");
    trap([&] { cmbKeyColumn.Clear(); });
    for (int j = 1; j <= columns; ++j) {
        const std::string key = "Col " + std::to_string(j);
        // Without a title row the key doubles as the title. With one, columns beyond its last
        // field get an empty title: "Name\tAge" above a row of three fields gives "Name", "Age"
        // and "".
        const std::string title = !titled ? key : j <= static_cast<int>(titles.size()) ? std::string(titles[j - 1]) : "";
        trap([&] { lvw.ColumnHeaders().Add(0, key, title); });
        trap([&] { cmbKeyColumn.AddItem(title); });
    }
    // At least one column has been added by now, so entry 0 is there to choose.
    trap([&] { cmbKeyColumn.SetListIndex(0); });
    trap([&] { lvw.ListItems().Clear(); });
    // A title row has already become the headers and is left out of the items.
    for (std::size_t row = titled ? 1 : 0; row < rows.size(); ++row) {
        const std::vector<std::string_view> fields = Split(rows[row], "\t");
        // Each row has its own trap, so a failure is confined to that row. A short row sets only
        // the sub-items it has fields for.
        trap([&] {
            ui::ListItem& item = lvw.ListItems().Add(0, "", std::string(fields[0]));
            for (std::size_t j = 1; j < fields.size(); ++j) item.SetSubItems(static_cast<int>(j), std::string(fields[j]));
        });
    }
}

void frmStringWizard::KeyColumnsFill(int choice) {
    cmbKeyColumn.Clear();
    const auto& columns = lvw.ColumnHeaders();
    for (int i = 1; i <= columns.Count(); ++i) cmbKeyColumn.AddItem(columns.Item(i).Text());
    // Without columns the list stays empty and there is no entry to choose.
    if (columns.Count() == 0) return;
    // A choice outside the list, such as -1, falls back to the first column.
    cmbKeyColumn.SetListIndex(choice >= 0 && choice < columns.Count() ? choice : 0);
}

// The tab strip ------------------------------------------------------------------------------

void frmStringWizard::tabListView1_Click() {
    vb::ErrorTrap trap(FormName, "tabListView1_Click");
    // Stays on the preview if the tab strip can't be read, which also keeps the index into
    // `panels` in range.
    int selected = 1;
    trap([&] { selected = tabListView1.SelectedItem()->Index(); });
    // Index 0 names no column; going to 1 gives the editor the first column to work on.
    if (selected == 1 && EditedIndex() == 0) trap([&] { txtIndex.SetText("1"); });
    ui::Control* panels[] = {&lvw, &picTab(0), &picTab(1)};
    ui::Control& shown = *panels[selected - 1];
    trap([&] {
        // The chosen panel is sized to the strip's inner area, shown and raised before the others
        // are hidden, so the area is not left blank in between.
        shown.Move(tabListView1.ClientLeft(), tabListView1.ClientTop(), tabListView1.ClientWidth(), tabListView1.ClientHeight());
    });
    trap([&] { shown.SetVisible(true); });
    trap([&] { shown.ZOrder(0); });
    for (ui::Control* panel : panels)
        if (panel != &shown) trap([&] { panel->SetVisible(false); });
}

// The column editor --------------------------------------------------------------------------

int frmStringWizard::EditedIndex() const { return static_cast<int>(vb::Val(txtIndex.Text())); }

ui::ColumnHeader* frmStringWizard::EditedColumn() const {
    // Val turns a text without a leading number into 0, which fails the range test below like
    // every other index outside 1 to Count.
    const int index = EditedIndex();
    const auto& columns = lvw.ColumnHeaders();
    return index >= 1 && index <= columns.Count() ? &columns.Item(index) : nullptr;
}

void frmStringWizard::lvw_ColumnClick(ui::ColumnHeader& column) {
    vb::ErrorTrap trap(FormName, "lvw_ColumnClick");
    // Passing through "0" makes the next line a real change of text even when the clicked column
    // is the one already named. The "0" itself names no column, so txtIndex_Change returns at once
    // for it.
    trap([&] { txtIndex.SetText("0"); });
    trap([&] { txtIndex.SetText(std::to_string(column.Index())); });
}

void frmStringWizard::txtIndex_Change() {
    ui::ColumnHeader* column = EditedColumn();
    if (!column) return;
    const int index = column->Index();
    vb::ErrorTrap trap(FormName, "txtIndex_Change");
    // Each step is passed over on failure, so the fields are still filled when the focus can't be
    // set, for example while the panel is hidden. If an assignment raises a change event, its
    // handler writes to this same column, because txtIndex already names it.
    trap.Ignore([&] { txtText.SetFocus(); });
    trap.Ignore([&] { basMain::TextSelectAll(); });
    trap.Ignore([&] { txtText.SetText(column->Text()); });
    trap.Ignore([&] { cmbAlignment.SetListIndex(column->Alignment()); });
    trap.Ignore([&] { txtWidth.SetText(vb::Format(column->Width(), "0.00")); });
    trap.Ignore([&] { cmbAlignment.SetEnabled(index != 1); });
}

void frmStringWizard::txtText_Change() {
    ui::ColumnHeader* column = EditedColumn();
    if (!column) return;
    vb::ErrorTrap trap(FormName, "txtText_Change");
    trap([&] { column->SetText(txtText.Text()); });
    // The title must be stored first, since the refill reads the titles from the headers. The list
    // index is read before KeyColumnsFill clears the list, so the chosen key column survives each
    // keystroke.
    trap([&] { KeyColumnsFill(cmbKeyColumn.ListIndex()); });
}

void frmStringWizard::txtWidth_Change() {
    ui::ColumnHeader* column = EditedColumn();
    if (!column) return;
    vb::ErrorTrap trap(FormName, "txtWidth_Change");
    // Val reads the leading number only: "1200x" gives 1200, and an emptied field gives width 0.
    trap([&] { column->SetWidth(vb::Val(txtWidth.Text())); });
}

// The first column keeps its alignment; the list is disabled there, so a failure is passed over.
void frmStringWizard::cmbAlignment_Click() {
    ui::ColumnHeader* column = EditedColumn();
    // A negative list index means that no entry is chosen, so there is no alignment to set.
    if (!column || cmbAlignment.ListIndex() < 0) return;
    vb::ErrorTrap trap(FormName, "cmbAlignment_Click");
    trap.Ignore([&] { column->SetAlignment(cmbAlignment.ListIndex()); });
}

// The new column "New" goes right after the current one, with every item's fields from there on
// moved one column to the right, so each text stays under its own title.
void frmStringWizard::cmdInsertColumn_Click() {
    vb::ErrorTrap trap(FormName, "cmdInsertColumn_Click");
    auto& columns = lvw.ColumnHeaders();
    // Without a current column the new one goes to the end.
    const int at = EditedColumn() ? EditedIndex() + 1 : columns.Count() + 1;
    int choice = cmbKeyColumn.ListIndex();
    // `choice` counts from 0 and `at` from 1. With columns A, B, C and index 2, `at` is 3; key
    // column C (choice 2) moves to 3, while A and B keep their places.
    if (choice >= at - 1) ++choice;
    trap([&] {
        // The column comes first, so that the last sub-item has a column to go to; the old column
        // count is then Count() - 1. With `at` 3, an item "a", "b", "c" becomes "a", "b", "", "c".
        columns.Add(at, "", "New");
        for (int i = 1; i <= lvw.ListItems().Count(); ++i) {
            ui::ListItem& item = lvw.ListItems().Item(i);
            std::vector<std::string> fields = ItemFields(item, columns.Count() - 1);
            fields.insert(fields.begin() + (at - 1), "");
            ItemFieldsSet(item, fields, columns.Count());
        }
    });
    trap([&] { udIndex.SetMax(columns.Count()); });
    trap([&] { KeyColumnsFill(choice); });
    trap([&] { txtIndex_Change(); });
}

// The current column goes with every item's text in it; an index naming no column does nothing.
void frmStringWizard::cmdRemoveColumn_Click() {
    if (!EditedColumn()) return;
    vb::ErrorTrap trap(FormName, "cmdRemoveColumn_Click");
    auto& columns = lvw.ColumnHeaders();
    const int at = EditedIndex();
    const int last = columns.Count();
    int choice = cmbKeyColumn.ListIndex();
    // Removing column 2 of A, B, C turns choice 2 (C) into 1 and leaves 0 (A) alone. Choice 1 (B)
    // becomes -1, which KeyColumnsFill takes as the first column.
    choice = choice == at - 1 ? -1 : choice > at - 1 ? choice - 1 : choice;
    trap([&] {
        for (int i = 1; i <= lvw.ListItems().Count(); ++i) {
            ui::ListItem& item = lvw.ListItems().Item(i);
            std::vector<std::string> fields = ItemFields(item, last);
            fields.erase(fields.begin() + (at - 1));
            // Writing with the old count empties the last sub-item, which would otherwise keep a
            // copy of its text: "a", "b", "c" without column 2 becomes "a", "c", "". Without
            // column 1, the first sub-item becomes the item's own text.
            ItemFieldsSet(item, fields, last);
        }
        columns.Remove(at);
    });
    trap([&] { udIndex.SetMax(columns.Count()); });
    trap([&] { KeyColumnsFill(choice); });
    // After the last column goes, the index steps back to the one before it, or to 0 if none is
    // left. Otherwise the same index now names the next column; its text doesn't change, so the
    // editor is reloaded by a direct call.
    if (at == last)
        trap([&] { txtIndex.SetText(std::to_string(at - 1)); });
    else
        trap([&] { txtIndex_Change(); });
}

// The code page ------------------------------------------------------------------------------

void frmStringWizard::CodeCreate() {
    vb::ErrorTrap trap(FormName, "CodeCreate");
    const std::string text = txtString.Text();
    if (text.empty()) return;
    // Stays empty when StringCode finds the text too long.
    std::optional<std::string> code;
    const bool written = trap([&] {
        const int kind = ChosenKind();
        if (kind == ListViewKind) {
            const bool keyed = chkItemKey.Value() == ui::checkvalue::Checked;
            // The list-view kind is written from the preview, not from the text, so column edits
            // reach the code. A key column of -1 stands for items without keys.
            code = StringCode::ListView(lvw, keyed ? cmbKeyColumn.ListIndex() : -1, txtKeySuffix.Text());
            return;
        }
        StringCode::LineOptions options;
        options.kind = static_cast<StringCode::Kind>(kind);
        options.variableType = cmbType.Text();
        options.baseName = cmbVariable.Text();
        if (ctlOptionAppend.Value() == 1) options.append = cmbAppend.Text();
        code = StringCode::Lines(text, options, basNaming::CurrentNaming());
    });
    // A failed call also leaves `code` empty; without this test it would be shown as a text that
    // is too long.
    if (!written) return;
    if (!code) return static_cast<void>(trap([&] { ctlErrorShow1.ShowError(TooLong, ctlErrorShow::ErrorIcon, 5); }));
    trap([&] { txtCode.SetText(*code); });
}

}  // namespace qv
