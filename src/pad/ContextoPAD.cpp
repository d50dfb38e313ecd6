/*
 * Fills the period and folder fields of a run's context and creates the folders. The period and
 * the choice must be set first, because the folder names are derived from ANO, Mes_Fim,
 * TipoEntidade and CodGrpEnt. Paths are kept with forward slashes and turned to native separators
 * for the error message.
 */
#include "pad/ContextoPAD.h"

#include "app/texto/ArquivoTexto.h"
#include "app/texto/FuncoesGerais.h"
#include "app/texto/FuncoesNumero.h"

#include <QDir>

namespace mavik {

void ContextoPAD::definirPeriodo(int ano, int mes) {
  // Found before a field is assigned, so an error raised here leaves the context as it was.
  const int ultimo = UltimoDiaMes(mes, ano);
  ANO = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
  DtIni = QDate(ano, mes, 1);
  DtFim = QDate(ano, mes, ultimo);
  sDtIni = DtIni.toString(QStringLiteral("dd.MM.yyyy"));
  sDtFim = DtFim.toString(QStringLiteral("dd.MM.yyyy"));
  Mes_Inicio = sDtIni.mid(3, 2).toInt();
  Mes_Fim = sDtFim.mid(3, 2).toInt();
}

QString ContextoPAD::arquivo(const QString& nome) const {
  return CaminhoTXT + QLatin1Char('/') + nome.toUpper() + QStringLiteral(".TXT");
}

// Year 2024, month 3, "G" and code 7 give "2024_MES_03/GRUPO_7"; a type other than "G" gives UG_.
QString subpastaPAD(int ano, int mes, const QString& tipoEntidade, int codigo) {
  const QString tipo = tipoEntidade == u"G" ? QStringLiteral("GRUPO_") : QStringLiteral("UG_");
  return QStringLiteral("%1_MES_%2/%3%4")
      .arg(ano, 4, 10, QLatin1Char('0'))
      .arg(mes, 2, 10, QLatin1Char('0'))
      .arg(tipo)
      .arg(codigo);
}

QString pastaSaidaPAD(const QString& base, int ano, int mes, const QString& tipoEntidade, int codigo) {
  QString b = QDir::fromNativeSeparators(base.trimmed());
  while (b.size() > 1 && (b.endsWith(u'/') || b.endsWith(u'\\'))) b.chop(1);
  // A base of just "/" keeps its slash in the loop above, so no second one is added.
  if (!b.endsWith(u'/')) b += QLatin1Char('/');
  return b + subpastaPAD(ano, mes, tipoEntidade, codigo);
}

void definirPastasPAD(ContextoPAD& ctx, const QString& basePAD, const QString& baseMGS) {
  const int ano = ctx.ANO.toInt();
  ctx.CaminhoTXT = pastaSaidaPAD(basePAD, ano, ctx.Mes_Fim, ctx.TipoEntidade, ctx.CodGrpEnt);
  ctx.CaminhoMGS = pastaSaidaPAD(baseMGS, ano, ctx.Mes_Fim, ctx.TipoEntidade, ctx.CodGrpEnt);
}

void prepararPastasPAD(ContextoPAD& ctx, const QString& basePAD, const QString& baseMGS) {
  definirPastasPAD(ctx, basePAD, baseMGS);
  criarPastasPAD(ctx);
}

void criarPastasPAD(const ContextoPAD& ctx) {
  // CaminhoTXT comes first, so it may already exist when CaminhoMGS fails.
  for (const QString& pasta : {ctx.CaminhoTXT, ctx.CaminhoMGS}) {
    if (!VerificaPasta(pasta, true))
      throw ErroArquivo(
          QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
  }
}

}  // namespace mavik
