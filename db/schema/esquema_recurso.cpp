// Anchors the schema resource in its static library.
#include <QtCore/qglobal.h>
int mavikEsquemaRecursoInit() {
  Q_INIT_RESOURCE(esquema);
  return 1;
}
