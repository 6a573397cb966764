#include "shell/session.h"

namespace tolvek {

Session session;

}  // namespace tolvek
