#pragma once
#include <QString>

namespace mavik {

// The module's version in the form a.b.c.d (missing parts are 0).
QString VersaoExecutavel();

}  // namespace mavik
