#pragma once
// Import of the court's code registers (auxiliary tables) and of last year's figures from
// the PAD files transmitted for December of the previous year. Every row belongs to one
// owner: the entity or group of the choice.
//
// Both imports first read and check every file they are asked for (its frame whole, see
// LeituraArquivoAnterior.h, then every line), and only then change the tables, in one
// transaction: a missing or unreadable file leaves the tables as they were. The auxiliary
// import only adds rows whose key the owner does not have yet; the previous-year import
// replaces the owner's previous-year rows. Both tell their progress through the
// interaction port and stop on Cancel with nothing changed.

#include "app/texto/Valor.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mavik {

class ConexaoFB;

struct DonoImportacao {
  QString tipo = QStringLiteral("E");  // "E" entity, "G" group
  int codigo = 0;                      // entity or group code
  QString cnpj;                        // digits; the headers must carry it
  int exercicio = 0;                   // the files are of exercicio - 1
  int tipoEntidade = 0;                // 2: a council, which has no revenue files
  QString municipio;                   // the MUNICIPIO parameter (commitment number layouts)
  std::optional<int> seletorBanco;     // DB column of the budget-line rows
  QString descricao;                   // "a entidade = 1 - NOME" / "o grupo de entidade = 2 - NOME"
};

// What one file gave.
struct ResultadoArquivo {
  QString item;          // item of the PAD list (ORGAO, SUBFUNC, BRUB_ANT...)
  QString arquivo;       // file name as found in the folder (or looked for)
  QString tabela;        // target table
  int linhasUsadas = 0;  // data lines taken from the file
  int incluidas = 0;     // rows added to the table
  int excluidas = 0;     // rows removed from the table (replacement or clearing)
  QString erro;          // empty when the file was imported
};

struct ResultadoImportacao {
  bool ok = true;
  std::vector<ResultadoArquivo> arquivos;
  QStringList mensagens;  // failures, in order
};

// The auxiliary items, in import order: ORGAO, UNIORCAM, FUNCAO, SUBFUNC, PROGRAMA,
// PROJATIV, RUBRICA.
const QStringList& itensAuxiliares();
// The previous-year items: BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT, BVMOVANT.
const QStringList& itensAnterior();

// Imports the ticked auxiliary files of `pasta`. Every file is read first: a failing one
// is reported (the next one is still checked) and then nothing is stored; otherwise all
// are stored in one transaction.
ResultadoImportacao importarAuxiliares(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pasta,
                                       const QSet<QString>& marcados);

// Reads every ticked previous-year file, then replaces the owner's previous-year rows in
// one transaction; nothing changes when any file fails.
ResultadoImportacao importarAnterior(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pasta,
                                     const QSet<QString>& marcados);

// Deletes the owner's previous-year rows in one transaction; one entry per table with the
// rows removed.
ResultadoImportacao limparAnterior(ConexaoFB& conexao, const DonoImportacao& dono);

// Helpers of the file format, exposed for their tests.
// An amount field: optional sign, then digits whose last two are the cents
// ("-000000015075" is -150,75). Empty when the text is not such a field.
std::optional<Valor> valorDoCampo(QStringView campo);
// The bimester (1..6) of a month (1..12).
int bimestreDoMes(int mes);
// The name of `nome` in `pasta` whatever its letter case; empty when absent.
QString acharArquivo(const QString& pasta, const QString& nome);

}  // namespace mavik
