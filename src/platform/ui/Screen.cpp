#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"

namespace ui {

namespace {

struct ScreenState {
    std::vector<Form*> forms;
    std::vector<Form*> activation;  // the most recently activated last
    std::vector<Form*> modal;
    int mousePointer = 0;
};

// Never destroyed: forms kept in other static registries (the add-in's shared dialogs) are
// destroyed at exit after this function's statics would be, and still tell the screen they go.
ScreenState& State() {
    static ScreenState* state = new ScreenState;
    return *state;
}

void Erase(std::vector<Form*>& list, const Form* form) {
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

}  // namespace

Form* Screen::ActiveForm() {
    const auto& activation = State().activation;
    return activation.empty() ? nullptr : activation.back();
}

Control* Screen::ActiveControl() {
    Form* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

int Screen::MousePointer() { return State().mousePointer; }

void Screen::SetMousePointer(int pointer) {
    pointer::Check(pointer);
    State().mousePointer = pointer;
}

const std::vector<Form*>& Screen::Forms() { return State().forms; }

Form* Screen::ModalForm() {
    const auto& modal = State().modal;
    return modal.empty() ? nullptr : modal.back();
}

void Screen::Loaded(Form& form) { State().forms.push_back(&form); }

void Screen::Unloaded(Form& form) {
    // An unloaded form gets no Deactivate; the form active before it is activated again.
    bool wasActive = ActiveForm() == &form;
    Erase(State().activation, &form);
    if (wasActive)
        if (Form* next = ActiveForm()) next->OnActivate();
    Erase(State().forms, &form);
    Erase(State().modal, &form);
}

void Screen::Forget(Form& form) {
    Erase(State().forms, &form);
    Erase(State().modal, &form);
    Erase(State().activation, &form);
}

void Screen::Activate(Form& form) {
    Form* previous = ActiveForm();
    if (previous == &form) return;
    Erase(State().activation, &form);
    State().activation.push_back(&form);
    if (previous) previous->OnDeactivate();
    form.OnActivate();
}

void Screen::Deactivate(Form& form) {
    bool wasActive = ActiveForm() == &form;
    Erase(State().activation, &form);
    if (!wasActive) return;
    form.OnDeactivate();
    if (Form* next = ActiveForm()) next->OnActivate();
}

bool Screen::TakesUserInput(const Form& form) {
    Form* modal = ModalForm();
    return !modal || modal == &form;
}

void Screen::EnterModal(Form& form) { State().modal.push_back(&form); }
void Screen::LeaveModal(Form& form) { Erase(State().modal, &form); }

}  // namespace ui
