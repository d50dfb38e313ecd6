/*
 * Makes sure, inside one transaction, that the parameter table has a usable first row, either by
 * inserting it or by filling its blank SIAPC.
 */
#include "app/configuracao/MavikParamPadrao.h"

#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesTexto.h"

#include <QSqlQuery>

namespace mavik {
void garantirMavikParamPadrao(ConexaoFB& conexao, const QDate& hoje) {
  TransacaoFB t(conexao);
  const int linhas = conexao.valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_PARAM")).toInt();
  if (linhas == 0) {
    const QString cidade =
        conexao.valor(QStringLiteral("SELECT FIRST 1 CID FROM CADCLI")).toString().trimmed();
    conexao.executar(
        QStringLiteral(
            "INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, "
            "CONTRATO_PAD, TIPO, MUNICIPIO) VALUES (NULL, 'F', 'C', 'S', '000', ?, 'C', 'C', ?)"),
        {hoje.toString(QStringLiteral("yyyy")), TiraAcento(cidade.toUpper())});
  } else {
    QSqlQuery q = conexao.consultar(
        QStringLiteral("SELECT FIRST 1 PK_MAVIK_PARAM, SIAPC FROM MAVIK_PARAM ORDER BY PK_MAVIK_PARAM"));
    // Trimming makes NULL, an empty text and a value of blanks count alike as missing.
    if (q.next() && q.value(1).toString().trimmed().isEmpty()) {
      // The key is copied before finish(), which releases the result set and with it the values of
      // the current row.
      const QVariant chave = q.value(0);
      q.finish();
      conexao.executar(QStringLiteral("UPDATE MAVIK_PARAM SET SIAPC = 'F' WHERE PK_MAVIK_PARAM = ?"),
                       {chave});
    }
  }
  // Reached from both branches, so the transaction is confirmed even when no row had to change.
  t.confirmar();
}

}  // namespace mavik
