#pragma once
// The demo municipality: São Valentim das Araucárias (RS), with its city hall, council,
// pension fund and water autarchy, the group "Consolidado", the suite's folder tree
// and a KLOV.INI pointing at it (embedded engine). Deterministic for a seed; the scale
// multiplies the movement volume.

#include "DemoMovimento.h"
#include "app/configuracao/Credenciais.h"

#include <QString>

namespace mavik::demo {

struct OpcoesDemo {
  QString pasta;
  quint32 semente = 1;
  int escala = 1;
  int ano = 2025;
  // December's PAD files of the previous exercise, as transmitted (see DemoAnoAnterior.h).
  bool anoAnteriorTransmitido = true;
};

struct ResultadoDemo {
  QString klovIni;        // the KLOV.INI written
  QString bancoAtual;     // KLOV<year>.FDB
  QString bancoAnterior;  // KLOV<year-1>.FDB
  QString bancoPcasp;     // TABDEF/TCE_PCASP.FDB
  QString pastaSaidaPad;  // PATH_ARQUIVO_EXEC_UG
  QString pastaSaidaMgs;  // PATH_ARQUIVO_MGS_UG
  // <year-1>_MES_12 under pastaSaidaPad: last year's December files, UG_<n> and GRUPO_1
  // (empty when they were not written).
  QString pastaAnoAnterior;
  ResumoMovimento movimento;  // what the current year received
};

// Builds the whole demo under opcoes.pasta, replacing an earlier demo there.
ResultadoDemo gerarDemo(const OpcoesDemo& opcoes, const Credenciais& credenciais);

// The suite's KLOV.INI of exercise `ano` over the databases under `baseDados` (embedded engine).
QString textoKlovIni(int ano, const QString& baseDados);

// A valid CNPJ (14 digits) from a 12-digit base: the two check digits appended.
QString cnpjComDigitos(const QString& base12);
// The CNPJ written with its punctuation: 00.000.000/0000-00.
QString cnpjPontuado(const QString& cnpj14);

}  // namespace mavik::demo
