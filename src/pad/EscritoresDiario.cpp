#include "pad/EscritoresDiario.h"

#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/EscritoresCadastros.h"
#include "pad/EscritoresRazao.h"
#include "pad/SqlDiario.h"

#include <QHash>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace mavik {

// ---- Pieces of the journal record -------------------------------------------------------

QString TipoDocumentoDiario(const QString& evento) {
  static const QHash<QString, QString> kTipos = [] {
    QHash<QString, QString> t;
    for (const char* e : {"2.R.001", "2.R.002", "2.R.005", "2.R.007", "2.R.009", "2.R.055.1", "2.R.055.2"})
      t.insert(QString::fromLatin1(e), QStringLiteral("1"));
    for (const char* e : {"3.R.040", "3.R.041", "3.R.044", "3.R.046", "3.R.047", "3.R.048", "3.R.049",
                          "3.R.510", "3.R.0511", "3.R.052", "3.R.055", "4.R.27"})
      t.insert(QString::fromLatin1(e), QStringLiteral("2"));
    for (const char* e : {"3.R.004", "3.R.009", "3.R.013", "3.R.014", "3.R.016", "3.R.018", "3.R.020",
                          "3.R.020.1", "3.R.021", "3.R.022", "3.R.023", "3.R.025", "3.R.030", "3.R.054"})
      t.insert(QString::fromLatin1(e), QStringLiteral("3"));
    return t;
  }();
  return kTipos.value(evento.trimmed(), QStringLiteral("0"));
}

QString DocumentoDiario(bool porEntidade, const QString& tipoDocumento, const QVariant& ndoc,
                        const QVariant& anoDoc, qint64 entidade) {
  if (tipoDocumento == u"1") return NumeroEmpenhoPAD(porEntidade, NumeroPAD(anoDoc, 4), entidade, ndoc);
  return NumeroPAD(ndoc, 13);
}

QString BlocoDiario(const QString& blcont) { return blcont.mid(4, 12).trimmed(); }

QString HistoricoDiario(const QString& descricao) {
  QString h = descricao;
  h.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
  return EspacoDireita(150, h);
}

// ---- Pieces of the extra-budgetary record -----------------------------------------------

QString TipoExtra(const QString& balcoTce) {
  const QString c = balcoTce.trimmed();
  if (c.startsWith(u"2188103") || c.startsWith(u"2188104")) return QStringLiteral("03");
  if (c.startsWith(u"2188") && c.size() >= 7 && c.mid(5, 2) == u"01") return QStringLiteral("04");
  if (c.startsWith(u"2188108")) return QStringLiteral("06");
  return QStringLiteral("07");
}

// ---- Queries ----------------------------------------------------------------------------

QString sqlDiario(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT A.UG, A.BALCO, A.SEQ_SAGRES, A.DATAE, A.NDOC, A.ANO_DOC, A.EVENTO, A.BLCONT,
  COALESCE(A.ISF, C.IDENTIFICADOR_SUP_FINAN) AS ISF, A.FONTE_STN, A.COMPFR_STN,
  C.TIPO, C.GRUPO, B.TIPO_TCE4,
  SUM(COALESCE(A.DEBIT, 0)) AS DEBITO, SUM(COALESCE(A.CREDI, 0)) AS CREDITO
FROM CONDIA_TCE A
JOIN TABEMPRESA B ON B.EMPRESA = A.UG
JOIN CONPLA_TCE C ON C.BALCO = A.BALCO
WHERE A.SEQ_SAGRES >= 0 AND A.IE BETWEEN 2 AND 34 AND A.DATAE <= '%1' %2
GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
ORDER BY 1, 2, 3, 4)")
      .arg(DataSQL(ex.ctx.sDtFim), FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B")));
}

// Keyed by entity and sequence: every entity (or group) is numbered on its own, so in a
// group run two entities may use the same number for different entries.
QString sqlHistoricoDiario(const ExecucaoPAD& ex) {
  const QString filtro =
      QString(ex.ctx.FILTRO_EMPRESA)
          .replace(QStringLiteral("TABEMPRESA.EMPRESA"), QStringLiteral("C.UG"), Qt::CaseInsensitive);
  return QStringLiteral(R"(
SELECT C.UG, C.SEQ_SAGRES, C.DISCRI
FROM CONDIA_TCE C
WHERE C.SEQ_SAGRES IS NOT NULL AND C.DISCRI IS NOT NULL %1
ORDER BY C.UG, C.SEQ_SAGRES, C.PK_CONDIA_TCE)")
      .arg(filtro);
}

// A budget line counts once per account and entity however many lines point to the
// account, so that a second line never doubles its movement.
QString sqlSaldosExtra(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT B.BALCO_TCE, T.TIPO_TCE4 AS UNIDADE,
  SUM(COALESCE(S.DEBIT, 0)) AS DEBITO, SUM(COALESCE(S.CREDI, 0)) AS CREDITO
FROM SALDO_EXTRA_DATA('%1', '%2') S
JOIN EXTRA B ON B.EXTRA = S.EXTRA
JOIN (SELECT DISTINCT D.FICHA_EXTRA, D.EMPRESA FROM DESDIS D WHERE D.FICHA_EXTRA IS NOT NULL) C
  ON C.FICHA_EXTRA = B.EXTRA
JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA
WHERE (B.BALCO_TCE STARTING WITH '1138' OR B.BALCO_TCE STARTING WITH '2188') %3
GROUP BY 1, 2)")
      .arg(DataSQL(QStringLiteral("01.01.") + ex.ctx.ANO), DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B")));
}

namespace {

// The sums of one journal line pair: each side becomes a line when its sum, in cents,
// is above zero.
struct Lados {
  Valor debito, credito;
};

// The columns of a journal line besides its amount and side, in the order the file is
// written: entity, account, sequence, date, then the rest of the line's fields.
using ChaveDiario = std::tuple<qint64, QString, qint64, QDate, QString, QString, QString, QString, QString,
                               QString, QString, QString>;

// The first description of each (entity, sequence), cleaned.
QHash<std::pair<qint64, qint64>, QString> CarregarHistoricos(ExecucaoPAD& ex) {
  QHash<std::pair<qint64, qint64>, QString> historicos;
  CursorFB q(ex.conexao, sqlHistoricoDiario(ex));
  const int ug = q.colunaExigida("UG"), seq = q.colunaExigida("SEQ_SAGRES"),
            discri = q.colunaExigida("DISCRI");
  while (q.proxima()) {
    const std::pair<qint64, qint64> chave{q.inteiro(ug), q.inteiro(seq)};
    if (historicos.contains(chave)) continue;
    const QString texto = TIRACARACTERTCE(q.textoOuVazio(discri));
    if (!texto.isEmpty()) historicos.insert(chave, texto);
  }
  return historicos;
}

QString ValorDiario(Valor valor) { return ValorSemSinalPAD(valor, 17); }

}  // namespace

void TCE_4111(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("TCE_4111"));
  const bool porEntidade = NumeraEmpenhoPorEntidade(ex.parametros.municipio);
  const QHash<std::pair<qint64, qint64>, QString> historicos = CarregarHistoricos(ex);

  ArquivoPAD arquivo(ex.ctx, QStringLiteral("TCE_4111"));
  auto gravarLinhas = [&](const ChaveDiario& chave, const Lados& lados) {
    const auto& [entidade, conta, seq, data, documento, tipoDoc, unidade, grupo, isf, fonte, complemento,
                 bloco] = chave;
    const Valor debito = lados.debito.arredondado(2), credito = lados.credito.arredondado(2);
    if (debito <= Valor() && credito <= Valor()) return;
    if (bloco.isEmpty())
      ex.erros.RegistraErro(QStringLiteral("TCE_01"), QStringLiteral("TCE_4111"),
                            QStringLiteral("Conta Cód: ") + NUMERICOTCE(conta, 20),
                            QStringLiteral("BLOCO Contábil não informado"),
                            QStringLiteral("Para correção gerar o diário novamente (Lançamentos Mensais)"));
    // Everything but the amount and the side.
    const QString inicio = NUMERICOTCE(conta, 20) + unidade + QStringLiteral("0000") + IntZero(seq, 12) +
                           NUMERICOTCE(bloco, 12) + documento + DataPAD(data);
    const QString fim = QStringLiteral("000000000000") + HistoricoDiario(historicos.value({entidade, seq})) +
                        tipoDoc + EspacoDireita(1, grupo) + EspacoDireita(1, isf) +
                        QStringLiteral("00000000") + fonte + complemento + QStringLiteral("0000");
    for (const auto& [valor, lado] : {std::pair{debito, u'D'}, std::pair{credito, u'C'}})
      if (valor > Valor()) arquivo.gravar(inicio + ValorDiario(valor) + QChar(lado) + fim);
  };

  // The rows come ordered by entity, account, sequence and date, the first four columns
  // of the key: the lines of one such group are summed and written, in the key's order,
  // before the next group starts, so the year's journal is never held whole in memory.
  using Grupo = std::tuple<qint64, QString, qint64, QDate>;
  std::optional<Grupo> grupoAtual;
  std::map<ChaveDiario, Lados> linhas;  // those of the current group
  auto descarregar = [&] {
    for (const auto& [chave, lados] : linhas) gravarLinhas(chave, lados);
    linhas.clear();
  };
  CursorFB q(ex.conexao, sqlDiario(ex));
  const int ug = q.colunaExigida("UG"), balco = q.colunaExigida("BALCO"), seq = q.colunaExigida("SEQ_SAGRES"),
            data = q.colunaExigida("DATAE"), ndoc = q.colunaExigida("NDOC"), ano = q.colunaExigida("ANO_DOC"),
            evento = q.colunaExigida("EVENTO"), blcont = q.colunaExigida("BLCONT"),
            isf = q.colunaExigida("ISF"), fonte = q.colunaExigida("FONTE_STN"),
            compl_ = q.colunaExigida("COMPFR_STN"), tipo = q.colunaExigida("TIPO"),
            grupo = q.colunaExigida("GRUPO"), unidade = q.colunaExigida("TIPO_TCE4"),
            deb = q.colunaExigida("DEBITO"), cre = q.colunaExigida("CREDITO");
  while (q.proxima()) {
    const qint64 entidade = q.inteiro(ug);
    const QString conta = q.textoOuVazio(balco).trimmed();
    Grupo g{entidade, conta, q.inteiro(seq), q.data(data)};
    if (grupoAtual && g != *grupoAtual) {
      // Written lines cannot be taken back: rows out of the key's order end the file
      // rather than write it in another order or with a group split in two.
      if (g < *grupoAtual)
        throw ErroInterno(QStringLiteral("TCE_4111: o diário não veio na ordem de entidade, conta, "
                                         "sequência e data (conta %1, sequência %2)")
                              .arg(conta)
                              .arg(std::get<2>(g)));
      descarregar();
    }
    const QString indicador = q.textoOuVazio(isf).trimmed();
    const QString tipoDoc = TipoDocumentoDiario(q.textoOuVazio(evento));
    const QVariant numero = q.nulo(ndoc) ? QVariant() : QVariant(q.texto(ndoc));
    const QVariant anoDoc = q.nulo(ano) ? QVariant() : QVariant(q.texto(ano));
    const FonteRazao f = FonteDoLancamento(conta, indicador, q.textoOuVazio(fonte).trimmed(),
                                           q.textoOuVazio(compl_).trimmed());
    const QString unid = q.textoOuVazio(tipo).trimmed() == u"A" ? NUMERICOTCE(q.textoOuVazio(unidade), 4)
                                                                : QStringLiteral("0000");
    const QString grp = q.textoOuVazio(grupo).trimmed();
    Lados& l = linhas[{entidade, conta, std::get<2>(g), std::get<3>(g),
                       DocumentoDiario(porEntidade, tipoDoc, numero, anoDoc, entidade), tipoDoc, unid, grp,
                       indicador, f.fonte, f.complemento, BlocoDiario(q.textoOuVazio(blcont))}];
    l.debito += q.valor(deb);
    l.credito += q.valor(cre);
    grupoAtual = std::move(g);
  }
  descarregar();
  arquivo.fechar();
}

void RD_EXTRA(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("RD_EXTRA"));
  // Per account code and unit, each as the record writes it.
  struct ContaExtra {
    Lados lados;
    QString tipo;
  };
  std::map<std::pair<QString, QString>, ContaExtra> contas;
  {
    CursorFB q(ex.conexao, sqlSaldosExtra(ex));
    const int balco = q.colunaExigida("BALCO_TCE"), unidade = q.colunaExigida("UNIDADE"),
              deb = q.colunaExigida("DEBITO"), cre = q.colunaExigida("CREDITO");
    while (q.proxima()) {
      const QString conta = q.textoOuVazio(balco).trimmed();
      ContaExtra& c = contas[{NUMERICOTCE(conta, 20), NUMERICOTCE(q.textoOuVazio(unidade), 4)}];
      c.lados.debito += q.valor(deb);
      c.lados.credito += q.valor(cre);
      c.tipo = TipoExtra(conta);
    }
  }
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("RD_EXTRA"));
  for (const auto& [chave, c] : contas) {
    // Withdrawals (debits) and deposits (credits) are two lines, never netted.
    for (const auto& [valor, ident] :
         {std::pair{c.lados.debito.arredondado(2), u'D'}, std::pair{c.lados.credito.arredondado(2), u'R'}})
      if (valor > Valor())
        arquivo.gravar(chave.first + chave.second + ValorPAD(valor) + QChar(ident) + c.tipo +
                       QStringLiteral("0000"));
  }
  arquivo.fechar();
}

void TCE_4111_CADASTRO_LEIAME(ExecucaoPAD& ex) {
  TCE_4111(ex);
  const std::optional<QString> obs = CADASTRO(ex);
  LEIAME(ex, obs);
}

}  // namespace mavik
