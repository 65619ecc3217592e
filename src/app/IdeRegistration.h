#pragma once
// What installing the IDE writes to the registry and the add-in reads back: the class keys of
// the IDE's own designers. Written when missing; an existing value is left as it is.
namespace app::IdeRegistration {

// HKEY_CLASSES_ROOT\CLSID\{Data Environment class} with the default value "Data Environment".
void DesignerClassesRegister();

}  // namespace app::IdeRegistration
