#pragma once
// The add-in's help routine. There is no help to show: the project-favorites dialog calls it when
// F1 is released, so that F1 there does nothing.
namespace qv::basHelp {

void HelpShow();

}  // namespace qv::basHelp
