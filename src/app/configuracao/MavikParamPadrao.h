#pragma once
// The general row of MAVIK_PARAM that the main window makes sure exists.

#include <QDate>

namespace mavik {

class ConexaoFB;

// Inserts the default row when the table is empty; repairs a blank SIAPC of the first row
// to "F". `hoje` gives LICANO.
void garantirMavikParamPadrao(ConexaoFB& conexao, const QDate& hoje = QDate::currentDate());

}  // namespace mavik
