#pragma once
// Makes the code tools' forms and tab pages known to the add-in: the hidden hook window
// "frmSubclass" that the start-up installs and the disconnection removes, the pages of the tool
// window's Procedures, Quick code, Select and Find tabs, the snippet tables of the settings
// database, the three snippet setup dialogs and the token picker.
namespace qv::CodeToolsForms {

void Register();
void Unregister();

}  // namespace qv::CodeToolsForms
