/*
 * Loads the CADCLI row into cached fields and builds the DB restriction added to its queries. A
 * refresh keeps a fixed order: context, column repair, script number, then the row, because the
 * SELECT names columns the repair may have just added and its filter depends on the script number.
 * The lock dates stay out of that load and are read once, on first request. Database errors in the
 * context call and in the repair's ALTER statements are swallowed; the other queries have no
 * handler here.
 */
#include "app/TCadCli.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesDocumento.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mavik {
namespace {

// `tabela` and `coluna` serve only to look the column up; `sql` runs as it stands, so all three
// must name the same column.
struct ColunaReparada {
  const char* tabela;
  const char* coluna;
  const char* sql;
};

// Order matters: the repair stops at the first statement that fails.
constexpr ColunaReparada kColunas[] = {
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
};

// The structure with the multi-database column DB begins after this script number.
constexpr int kScriptSemEstruturaDB = 15343;

// Null, empty or any text but a capital S counts as false; surrounding blanks are ignored.
bool sim(const QVariant& v) { return v.toString().trimmed() == QLatin1String("S"); }

}  // namespace

TCadCli::TCadCli(ConexaoFB& conexao, int db) : conexao_(conexao), FDB(db) { refresh(); }

QStringList TCadCli::repararColunas(ConexaoFB& conexao) {
  QStringList existentes;
  // The catalogue pads its names with blanks, hence the TRIMs; each row becomes a key such as
  // CADCLI.EST, the form the loop below looks for.
  QSqlQuery q = conexao.consultar(
      QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                     "WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')"));
  while (q.next()) existentes << q.value(0).toString();
  QStringList executados;
  for (const ColunaReparada& c : kColunas) {
    if (existentes.contains(QLatin1String(c.tabela) + QLatin1Char('.') + QLatin1String(c.coluna))) continue;
    try {
      conexao.executar(QString::fromLatin1(c.sql));
    } catch (const ErroBanco&) {
      break;  // an optional step: the refresh goes on without the remaining columns
    }
    executados << QString::fromLatin1(c.sql);
  }
  return executados;
}

void TCadCli::setContextoDB(ConexaoFB& conexao) const {
  try {
    conexao.executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '%1');").arg(FDB));
  } catch (const ErroBanco&) {
    // A database without the procedure works without the context.
  }
}

QString TCadCli::FiltraDB(const QString& alias, const QString& palavra) const {
  // With selector 3, alias CC and word WHERE the answer is "  WHERE CC.DB = 3 "; the outer blanks
  // let it be joined straight onto a statement.
  if (!FEstruturaDB || FDB < 0) return {};
  return QStringLiteral("  ") + palavra + QLatin1Char(' ') +
         (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("DB = ") +
         QString::number(FDB) + QLatin1Char(' ');
}

int TCadCli::GetDB() const { return FEstruturaDB ? FDB : -1; }

void TCadCli::refresh() {
  // Returning here leaves `atualizado_` false, so a later call can still load once the connection
  // is open.
  if (!conexao_.aberta()) return;
  if (atualizado_ && dbAtualizado_ == FDB) return;
  setContextoDB(conexao_);
  repararColunas(conexao_);

  const QVariant numero = conexao_.valor(QStringLiteral("SELECT MAX(NROSCRIPT) FROM VERSAO"));
  // MAX over an empty table is null; the -1 then keeps the DB column out of the filters, which
  // need script 15344 or higher.
  vNROSCRIPT = numero.isNull() ? -1 : numero.toInt();
  FEstruturaDB = vNROSCRIPT > kScriptSemEstruturaDB;

  QSqlQuery q = conexao_.consultar(
      QStringLiteral(
          "SELECT EST, MEXER, CGC, SEMXML, CLNT1, CICLO_PPA, CONTROLE_RESERVA, CID, ENDERE, PCASP, "
          "CIDADE_IBGE, CARREGA_XML, EMPRESA, ORDCRE FROM CADCLI CC") +
      FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
  // Without a row the fields keep their previous values, and the refresh still counts as done.
  if (q.next()) {
    const QSqlRecord r = q.record();
    auto texto = [&](const char* nome) { return r.value(QLatin1String(nome)).toString().trimmed(); };
    FEstado = texto("EST");
    FExercicio = texto("MEXER");
    FCNPJ = texto("CGC");
    FSEMXML = sim(r.value(QStringLiteral("SEMXML")));
    FCLNT1 = texto("CLNT1");
    FCicloPPA = r.value(QStringLiteral("CICLO_PPA")).toInt();
    FCONTROLE_RESERVA = sim(r.value(QStringLiteral("CONTROLE_RESERVA")));
    FCidade = texto("CID");
    FENDERECO = texto("ENDERE");
    FPCASP = sim(r.value(QStringLiteral("PCASP")));
    FCidade_IBGE = texto("CIDADE_IBGE");
    FCarregaXML = sim(r.value(QStringLiteral("CARREGA_XML")));
    FEmpresa = r.value(QStringLiteral("EMPRESA")).toInt();
    FORDCRE = sim(r.value(QStringLiteral("ORDCRE")));
  }
  // Documents follow the rule of the open database's exercise, not of the calendar
  // (December closed in January); without a valid year the calendar decides.
  bool anoValido = false;
  // "2024" passes 2024; "24" converts too but fails the length check and passes 0, as an empty
  // text does.
  const int ano = FExercicio.toInt(&anoValido);
  definirExercicioDocumentos(anoValido && FExercicio.size() == 4 ? ano : 0);
  atualizado_ = true;
  dbAtualizado_ = FDB;
}

void TCadCli::lerTravas() {
  // The flag marks the read as done, not the dates, so null dates or a missing row are not queried
  // again. refresh() does not reset it.
  if (travasLidas_) return;
  QSqlQuery q = conexao_.consultar(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM CADCLI CC") +
                                   FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
  if (q.next()) {
    FTRAVA = q.value(0).toDate();
    FTRAVADIARIO = q.value(1).toDate();
  }
  travasLidas_ = true;
}

QDate TCadCli::trava() {
  lerTravas();
  return FTRAVA;
}

QDate TCadCli::travaDiario() {
  lerTravas();
  return FTRAVADIARIO;
}

}  // namespace mavik
