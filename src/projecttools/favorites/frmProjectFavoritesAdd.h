#pragma once
// The quick way to put a favorite into the active project: the favorite control libraries and
// type libraries of the settings database on two tabs; a double-click on an entry, or "&Add",
// adds it to the project, and the entry leaves the list (a component only when it was added or
// its row is gone; a reference whenever the add was tried). The "here." link opens the
// Components and References dialog in its place.
//
// A component the IDE cannot add (other than one the project already has) is offered for
// deletion from the favorites; when the deletion fails it is reported and the list stays as it
// was. Reference versions are read as the registry writes them, in hexadecimal ("1.a" is 1.10).
#include <string>

#include "host/FormKeeper.h"
#include "host/ToolDialog.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"

namespace qv {

class ctl3DLine;
class ctlErrorShow;

class frmProjectFavoritesAdd : public ToolDialog, public FormKeeper {
public:
    static constexpr const char* FormName = "frmProjectFavoritesAdd";

    frmProjectFavoritesAdd();

    // Makes the dialog known to the add-in object under its form name (a new one per opening).
    static void Register();

    void ShowMe() override;
    // Deletes the component favorite with this ID; false (reported) when the database refused.
    bool ComponentFavoriteDelete(long id);

    ui::Label& Label1;
    ui::Label& Label2;
    ctl3DLine& ctl3DLine1;
    ui::TabStrip& tabMain;
    ui::ListBox& lstComponent;
    ui::ListBox& lstReference;
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdApply;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void Form_Load();
    void ComponentFavoritesRead();
    void ReferenceFavoritesRead();
    void FavoritesRead(ui::ListBox& list, const char* table, const char* idColumn, const char* procedure);
    bool ComponentProjectAdd(long id);
    void ReferenceProjectAdd(long id);
    void lstComponent_DblClick();
    void lstReference_DblClick();
    void tabMain_Click();
    void cmdApply_Click();
    void Label2_Click();
    ui::ListBox& ShownList();
    void AddEnable();
};

}  // namespace qv
