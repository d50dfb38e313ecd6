#include "pad/ValidacaoPAD.h"

#include "app/EscolhaEntidade.h"
#include "app/Mensagens.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "pad/ContextoPAD.h"
#include "pad/TdmPAD.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace mavik {
namespace {

const QString kAcessoParametros = QStringLiteral("Acesse Menu Principal\\Configuração\\Parâmetros");

// The entity restriction applied to another table's entity column (FILTRO_EMPRESA is
// built from integers only).
QString filtroSobre(const QString& filtro, const QString& alias) {
  QString f = filtro;
  return f.replace(QStringLiteral("TABEMPRESA."), alias + QLatin1Char('.'));
}

QString semBarraFinal(QString pasta) {
  pasta = pasta.trimmed();
  while (pasta.size() > 1 && (pasta.endsWith(u'\\') || pasta.endsWith(u'/'))) pasta.chop(1);
  return pasta;
}

}  // namespace

std::optional<LiquidacaoNotasDuplicadas> liquidacaoComNotasDuplicadas(ConexaoFB& conexao,
                                                                      const ContextoPAD& ctx) {
  // Distinct notes: a liquidation with an annulment has two rows in VIEWLIQ, and its one
  // note must not count twice.
  QSqlQuery q = conexao.consultar(QStringLiteral(R"(SELECT L.NEMPG, L.PKEMP, L.NUMSUB
FROM VIEWLIQ L
JOIN DESPES E ON E.PKEMP = L.PKEMP
JOIN DESDIS DD ON DD.FICHA = E.FICHA
JOIN DESFOR F ON F.CODIF = E.CODIF
JOIN VINCODIGO V ON V.VINGRUPO = DD.VINGRUPO AND V.VINCODIGO = DD.VINCODIGO
JOIN NOTA N ON N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB
WHERE L.DATAE <= ?
  AND (DD.EXTRA = 'N' OR (DD.EXTRA = 'S' AND (DD.BALCO LIKE '3211%' OR DD.BALCO LIKE '3212%')))
  AND COALESCE(E.REFORCO, 'N') <> 'S'
  AND L.VADEM <> 0.00 )") + filtroSobre(ctx.FILTRO_EMPRESA, QStringLiteral("DD")) +
                                      QStringLiteral(R"(
GROUP BY L.NEMPG, L.PKEMP, L.NUMSUB
HAVING COUNT(DISTINCT N.PK_NOTA) > 1
ORDER BY L.NEMPG, L.NUMSUB)"),
                                  {ctx.DtFim});
  if (!q.next()) return std::nullopt;
  return LiquidacaoNotasDuplicadas{q.value(0).toString().trimmed(), q.value(2).toString().trimmed()};
}

QStringList mesesSemSequencia(ConexaoFB& conexao, const ContextoPAD& ctx) {
  QSqlQuery q = conexao.consultar(QStringLiteral(R"(SELECT EXTRACT(YEAR FROM C.DATAE) AS ANO,
       EXTRACT(MONTH FROM C.DATAE) AS MES
FROM CONDIA_TCE C
JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG
JOIN CONPLA_TCE P ON P.BALCO = C.BALCO
WHERE C.SEQ_SAGRES IS NULL
  AND C.IE BETWEEN 2 AND 34
  AND C.DATAE <= ? )") + ctx.FILTRO_EMPRESA +
                                      QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2"),
                                  {ctx.DtFim});
  QStringList meses;
  while (q.next())
    meses << QStringLiteral("%1/%2").arg(q.value(1).toInt(), 2, 10, QLatin1Char('0')).arg(q.value(0).toInt());
  return meses;
}

bool CHECA_SEQ_SAGRES(ConexaoFB& conexao, const ContextoPAD& ctx) {
  return !mesesSemSequencia(conexao, ctx).isEmpty();
}

bool TdmPAD::CHECA_SEQ_SAGRES() { return mavik::CHECA_SEQ_SAGRES(conexao(), ctx); }

bool TdmPAD::TEM_ERRO(const SelecaoPAD& selecao, QStringList& memo) {
  memo.clear();
  focarPastaAnterior = false;
  bool erro = false;
  auto falha = [&](const QString& dialogo, const QString& linha) {
    if (!dialogo.isEmpty()) Mensagem(dialogo, TipoMensagem::Aviso);
    memo << linha;
    erro = true;
  };

  // 1-2. Something to write, and where.
  if (selecao.marcados.isEmpty()) {
    falha(QStringLiteral("Marque pelo menos um Arquivo para Gerar !"),
          QStringLiteral("Marque pelo menos um Arquivo para Gerar"));
  } else {
    if (parametros.pathArquivoExecUG.trimmed().isEmpty())
      falha(QStringLiteral("Caminho padrão para geração dos arquivos, não foi definido. \r") +
                kAcessoParametros,
            QStringLiteral("Caminho padrão para geração dos arquivos, não foi definido, ") +
                kAcessoParametros + QLatin1Char('.'));
    if (parametros.pathArquivoMgsUG.trimmed().isEmpty())
      falha(QStringLiteral("Caminho padrão para geração dos arquivos MGS, não foi definido. \r") +
                kAcessoParametros,
            QStringLiteral("Caminho padrão para geração dos arquivos MGS, não foi definido, ") +
                kAcessoParametros + QLatin1Char('.'));
  }

  // 3-5. The exercise and the month.
  ctx.ANO = dm().Mexer.trimmed();
  const bool temMes = selecao.mes >= 1 && selecao.mes <= 12;
  if (!temMes)
    falha(QStringLiteral("Informe o Mês de Referência !"), QStringLiteral("Informe o Mês de Referência"));
  bool anoOk = false;
  const int ano = ctx.ANO.toInt(&anoOk);
  anoOk = anoOk && ctx.ANO.size() == 4;
  if (!anoOk) {
    const QString t = QStringLiteral("O Exercício (") + ctx.ANO + QStringLiteral(") não é Válido!");
    falha(t, t);
  }

  // 6-7, 10. Previous-year folder, period and output folders (always derived afresh
  // from the configured base folders).
  ctx.CaminhoTXTAnt = semBarraFinal(selecao.pastaAnterior);
  const bool periodo = temMes && anoOk;
  if (periodo) {
    ctx.definirPeriodo(ano, selecao.mes);
    if (!parametros.pathArquivoExecUG.trimmed().isEmpty() && !parametros.pathArquivoMgsUG.trimmed().isEmpty())
      definirPastasPAD(ctx, parametros.pathArquivoExecUG, parametros.pathArquivoMgsUG);
  }

  // 8. The previous-year files are read from the folder unless they were imported.
  const bool leAnterior =
      selecao.marcado(QStringLiteral("BREC_ANT")) || selecao.marcado(QStringLiteral("REC_ANT")) ||
      selecao.marcado(QStringLiteral("BRUB_ANT")) || selecao.marcado(QStringLiteral("BVER_ANT"));
  if (leAnterior && !ImpArqAntTabela &&
      (ctx.CaminhoTXTAnt.isEmpty() || !QFileInfo(ctx.CaminhoTXTAnt).isDir())) {
    const QString t =
        QStringLiteral("Diretório ") + ctx.CaminhoTXTAnt + QStringLiteral("não encontrado ou inacessível!");
    falha(t, t);
    focarPastaAnterior = true;
  }

  // 11. The entity or group that heads the files.
  EscolhaEntidade escolha(conexao());
  escolha.TipoEntidade = ctx.TipoEntidade;
  escolha.CodGrpEnt = ctx.CodGrpEnt;
  if (escolha.CarregarCNPJ()) {
    ctx.FILTRO_EMPRESA = escolha.FILTRO_EMPRESA;
    ctx.CNPJ = escolha.CNPJ;
    ctx.NOMEENTIDADE = escolha.NOMEENTIDADE;
  } else {
    // The group's message was shown by CarregarCNPJ; an unknown entity has none.
    if (ctx.TipoEntidade == u"G") {
      memo << EscolhaEntidade::mensagemGrupoSemMembros(conexao(), ctx.CodGrpEnt);
    } else {
      const QString t = QStringLiteral("Entidade %1 não encontrada.").arg(ctx.CodGrpEnt);
      falha(t, t);
    }
    erro = true;
    return erro;  // without a choice the database checks have no restriction
  }

  if (periodo) {
    // 12. Liquidations with more than one fiscal note.
    if (const auto liq = liquidacaoComNotasDuplicadas(conexao(), ctx)) {
      memo << QStringLiteral("ERRO: Empenho/Liquidação: ") + liq->NEMPG + QLatin1Char('/') + liq->NUMSUB +
                  QStringLiteral(" com mais de uma nota informada.")
           << QString();
      erro = true;
    }
    // 13. The journal file needs the accounting sequence.
    // The months that lack it are named: the sequence is generated month by month.
    if (selecao.marcado(QStringLiteral("TCE_4111"))) {
      if (const QStringList meses = mesesSemSequencia(conexao(), ctx); !meses.isEmpty()) {
        const QString t = QStringLiteral(
            "O registro TCE_4111, esta marcado para geração, porém existem lançamentos sem Sequêncial "
            "Contábil "
            "gerado, acesse Menu Principal -> Configuração -> Sequência Contábil!");
        const QString quais = QStringLiteral("Meses sem Sequência Contábil: ") +
                              meses.join(QStringLiteral(", ")) + QLatin1Char('.');
        falha(t + QStringLiteral("\r\r") + quais, t);
        memo << quais;
      }
    }
  }
  // The output folders exist only for a run that goes ahead.
  if (!erro) criarPastasPAD(ctx);
  return erro;
}

}  // namespace mavik
