#pragma once
// VB's common dialog control, for its open and save file dialogs: the properties are the
// question, ShowOpen/ShowSave ask it through the prompts, and the answer comes back in FileName,
// FileTitle and FilterIndex. A cancelled dialog leaves FileName as it was and raises 32755 when
// CancelError is on.
#include "platform/ui/Control.h"

namespace ui {

class CommonDialog : public Control {
public:
    std::string TypeName() const override { return "CommonDialog"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    const std::string& DialogTitle() const { return title_; }
    void SetDialogTitle(std::string title) { title_ = std::move(title); }
    // Pairs of description and pattern separated by "|"; an odd number of parts raises 380.
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string filter);
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index);
    long Flags() const { return flags_; }
    void SetFlags(long flags) { flags_ = flags; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    // The chosen file's name without its folder.
    const std::string& FileTitle() const { return fileTitle_; }
    const std::string& InitDir() const { return initDir_; }
    void SetInitDir(std::string dir) { initDir_ = std::move(dir); }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string ext) { defaultExt_ = std::move(ext); }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool on) { cancelError_ = on; }

    void ShowOpen() { Ask(false); }
    void ShowSave() { Ask(true); }

private:
    void Ask(bool save);

    std::string title_;
    std::string filter_;
    int filterIndex_ = 0;
    long flags_ = 0;
    std::string fileName_;
    std::string fileTitle_;
    std::string initDir_;
    std::string defaultExt_;
    bool cancelError_ = false;
};

}  // namespace ui
