#pragma once
// Makes the code tools' forms known to the add-in object, which creates them by name: the hidden
// hook window "frmSubclass" that the start-up installs and the disconnection removes.
namespace qv::CodeToolsForms {

void Register();
void Unregister();

}  // namespace qv::CodeToolsForms
