#pragma once
// Readable failures of QString comparisons: GoogleTest prints the text, not its bytes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
