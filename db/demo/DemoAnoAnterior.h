#pragma once
// The previous exercise as it was transmitted: December's PAD files of each entity and of
// the group, written by the module's own run on the previous year's database, and the
// year's movement by bimester (BVMOVANT_<year>.TXT) beside them, so that the current
// year's import of last year's figures has real files to read.

#include <QList>
#include <QString>

namespace mavik::demo {

// `klovIni`: a KLOV.INI whose Ano is the previous year. The files go where that year's
// PAD run writes them: <PATH_ARQUIVO_EXEC_UG>/<year>_MES_12/UG_<n> and GRUPO_<n>.
void gravarAnoAnteriorTransmitido(const QString& klovIni, const QList<int>& entidades, int grupo);

}  // namespace mavik::demo
