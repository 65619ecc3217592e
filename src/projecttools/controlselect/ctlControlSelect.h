#pragma once
// The control selector: the ActiveX control classes the active project can place on its forms,
// that is the control classes of the libraries it references, each with its toolbox bitmap, and
// the one the user picked as a ProgID "Library.Class". The Find tab hosts it as
// "ctlControlSelect1" and reaches it by name (Connect, VBInstance, Refresh, SelectedProgID).
//
// Refresh reads everything afresh from three sources:
//   the IDE's library map   HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Visual Basic\<major>.0\"
//                           ({GUID}#version keys naming library files), <major> being the text
//                           of VBE.Version before its first "."
//   the project             each reference's file, read as a type library for its name
//   the registered classes  TypeLib\<GUID>\<version>\0\win32 names the registered file, whose
//                           classes are listed when both CLSID\<clsid>\Control and
//                           CLSID\<clsid>\ToolboxBitmap32 open; the latter's default value
//                           ("file, number") names the bitmap resource shown beside the class
// A class is listed once, keyed by its CLSID, however many references lead to its library; two
// classes naming one bitmap share its image. A bitmap that cannot be read leaves the class
// without an image, unreported. SelectStyle 0 lists in the image combo, 1 in the list view
// (whose choice SelectedProgID does not read); the layout follows at the next resize.
#include <map>
#include <set>
#include <string>

#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Picture.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/Collection.h"
#include "platform/vb/LateBound.h"

namespace typelib {
class RegistryTypeLibCatalog;
}

namespace qv {

class ctlControlSelect : public ui::UserControl, public vb::LateBound {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlControlSelect";

    static constexpr const char* TypeName = "ctlControlSelect";

    ctlControlSelect();
    // Makes it the control the Find tab hosts.
    static void Register();

    const vb::MemberTable& Members() const override { return members_; }

    // The add-in object (qv::Connect) and the IDE (vbide::VBE), as the host sets them.
    vb::Value Connect;
    vb::Value VBInstance;

    void Refresh();
    std::string SelectedProgID() const;
    long SelectStyle() const { return m_lSelectStyle; }
    void SetSelectStyle(long style);

    // The names of the classes of the library `path` in the library's order, each under its own
    // name; only the creatable ones unless `allClasses`.
    vb::Collection<std::string> GetClasses(const std::string& path, bool allClasses);
    // The name of the first class of the library `path` whose GUID is `clsid`; "" when none.
    std::string TypeLibProgID(const std::string& path, const std::string& clsid);

    // How many times the last Refresh read the registry's class index: once, whatever the
    // number of references.
    std::size_t IndexReads() const { return indexReads_; }

    ui::ImageCombo& ImageCombo1;
    ui::ImageList& ImageList1;
    ui::ListView& ListView1;

protected:
    void InitProperties() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    void ReadVBMapping();
    void LibraryReadControls(const std::string& path, const typelib::RegistryTypeLibCatalog& reader);
    ui::Picture LoadResourceToPicture(const std::string& path, long resource);
    // Adds the class to the list of the style in use, with the image `bitmap` ("" for none).
    void ListControl(const std::string& clsid, const std::string& progId, const std::string& controlText,
                     const std::string& bitmap);
    vb::MemberTable DeclareMembers();

    long m_lSelectStyle = 0;
    std::map<std::string, std::string> m_dicVBMapping;
    std::set<std::string> listed_;  // the CLSIDs listed by this refresh
    std::size_t indexReads_ = 0;
    vb::MemberTable members_;
};

}  // namespace qv
