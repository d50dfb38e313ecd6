#pragma once
// The run context of a PAD generation (the run values of TdmPAD): set by the run before
// any writer is called, read by every writer and by the file frame.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace mavik {

struct ContextoPAD {
  QString ANO;     // exercise year, 4 digits
  QString sDtIni;  // first day of the month, dd.mm.yyyy (SQL date literal)
  QString sDtFim;  // last day of the month, dd.mm.yyyy
  QDate DtIni;
  QDate DtFim;
  int Mes_Inicio = 0;  // characters 4 and 5 of sDtIni
  int Mes_Fim = 0;     // characters 4 and 5 of sDtFim
  QString CNPJ;        // digits, standing for the entity or the group
  QString NOMEENTIDADE;
  QString FILTRO_EMPRESA;                      // " AND ..." restriction, built from integers only
  QString TipoEntidade = QStringLiteral("E");  // "E" entity, "G" group
  int CodGrpEnt = 0;                           // the chosen entity or group code
  int TIPO_ENTIDADE = 0;                       // entity type of the choice
  QString CaminhoTXT;                          // output folder of the run, no trailing separator
  QString CaminhoTXTAnt;                       // previous year's transmitted files
  QString CaminhoMGS;                          // the second output folder (created, no file written there)
  QString zeros = QStringLiteral("000000");
  QString CODIGO_REMESSA;  // never filled: written as twelve zeros
  qint64 vCount = 0;       // data records of the PAD file being built (kept by ArquivoPAD)
  bool Parar = false;      // stop request; honoured after each file
  // The files this run put in place ("NOME.TXT"), in the order written (kept by
  // ArquivoPAD): what a cancelled run tells the person it replaced.
  QStringList arquivosGravados;
  // Told by the file frame the file's name (without ".TXT") and the records written so
  // far, every few hundred records and once more when the file is closed (`concluido`).
  // The run shows it as the file's progress; writers need not know their row count.
  std::function<void(const QString& nome, qint64 registros, bool concluido)> aoProgressoArquivo;
  // True when last year's figures come from the imported tables (TdmPAD::ImpArqAntTabela,
  // copied by the run): BVMOVANT writes nothing at all otherwise.
  bool ImpArqAntTabela = false;
  // True when the choice has rows in the auxiliary registers (last year's codes imported),
  // copied by the run: the end of the run says how to import them when they are missing.
  bool auxiliaresImportados = false;

  // ANO, DtIni/DtFim, sDtIni/sDtFim and Mes_Inicio/Mes_Fim for month `mes` of `ano`.
  // Raises ErroConversao for a month outside 1..12.
  void definirPeriodo(int ano, int mes);
  // CaminhoTXT + "/" + NOME + ".TXT" (the name in upper case).
  QString arquivo(const QString& nome) const;
};

// "YYYY_MES_MM/UG_<code>" or "YYYY_MES_MM/GRUPO_<code>" (tipoEntidade "G").
QString subpastaPAD(int ano, int mes, const QString& tipoEntidade, int codigo);
// `base` (trailing separators ignored) + "/" + subpastaPAD. Always derived afresh from
// the base, so repeated attempts give the same folder.
QString pastaSaidaPAD(const QString& base, int ano, int mes, const QString& tipoEntidade, int codigo);
// Sets ctx.CaminhoTXT under `basePAD` and ctx.CaminhoMGS under `baseMGS` for the period
// and choice of the context (ANO, Mes_Fim, TipoEntidade, CodGrpEnt). Creates nothing.
void definirPastasPAD(ContextoPAD& ctx, const QString& basePAD, const QString& baseMGS);
// Creates ctx.CaminhoTXT and ctx.CaminhoMGS with their parents, once the run is accepted:
// a refused run leaves no empty folder behind. Raises ErroArquivo when one cannot be created.
void criarPastasPAD(const ContextoPAD& ctx);
// Both of the above.
void prepararPastasPAD(ContextoPAD& ctx, const QString& basePAD, const QString& baseMGS);

}  // namespace mavik
