#include "host/basHelp.h"

namespace qv::basHelp {

void HelpShow() {}

}  // namespace qv::basHelp
