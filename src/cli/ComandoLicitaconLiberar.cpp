// licitacon-liberar: releases procurements and contracts already sent to the court, as
// the release form does, so that the next LicitaCon run reports them again.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/banco/Tdm.h"
#include "cli/Comandos.h"
#include "licitacon/ContextoLicitacon.h"
#include "licitacon/SelecaoLicitEnviados.h"

namespace mavik::cli {

// Which combinations are valid is checked in comandoLicitaconLiberar, not by the parser. The
// entidade and grupo options are shared with commands earlier in the table, and adicionarOpcao
// keeps the first declaration of a name.
void opcoesLicitaconLiberar(QCommandLineParser& parser) {
  adicionarOpcao(parser,
                 {QStringLiteral("licitacao"),
                  QStringLiteral("licitacon-liberar: a licitação (NLICITACAO ou processo 999999/99)."),
                  QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("contrato"),
                          QStringLiteral("licitacon-liberar: o contrato (código)."), QStringLiteral("C")});
  adicionarOpcao(parser,
                 {QStringLiteral("todas"),
                  QStringLiteral("licitacon-liberar: todas as licitações e contratos enviados no período "
                                 "--de/--ate.")});
  adicionarOpcao(parser, {QStringLiteral("de"), QStringLiteral("licitacon-liberar: data de envio inicial."),
                          QStringLiteral("DD/MM/AAAA")});
  adicionarOpcao(parser, {QStringLiteral("ate"), QStringLiteral("licitacon-liberar: data de envio final."),
                          QStringLiteral("DD/MM/AAAA")});
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
}

int comandoLicitaconLiberar(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const bool licitacao = parser.isSet(QStringLiteral("licitacao"));
  const bool contrato = parser.isSet(QStringLiteral("contrato"));
  const bool todas = parser.isSet(QStringLiteral("todas"));
  // The flags are summed as integers: --licitacao with --todas gives 2 and no flag gives 0, and
  // both are refused before the database is touched.
  if (int(licitacao) + int(contrato) + int(todas) != 1) {
    avisar(
        QStringLiteral("Informe --licitacao N, --contrato C ou --todas --de DATA --ate DATA (um dos três)."));
    return kSaidaRecusado;
  }
  ConexaoFB& conexao = contexto.dm().Conexao();

  // The entities whose lists are used: the one or the group asked for, else all.
  QString filtro;
  const bool entidade = parser.isSet(QStringLiteral("entidade"));
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  if (entidade && grupo) {
    avisar(QStringLiteral("Informe --entidade N ou --grupo N (no máximo um dos dois)."));
    return kSaidaRecusado;
  }
  if (entidade || grupo) {
    EscolhaEntidade escolha(conexao, FormatoFiltro::LicitaCon);
    // CarregarCNPJ runs only once the choice has been accepted, and FILTRO_EMPRESA is read only
    // after both succeed. With neither option given, this block is skipped and filtro stays empty.
    if (!escolha.ValidaGerarPADPor(grupo ? kPorGrupo : kPorEntidade, parser.value(QStringLiteral("entidade")),
                                   parser.value(QStringLiteral("grupo"))) ||
        !escolha.CarregarCNPJ())
      return kSaidaRecusado;
    filtro = escolha.FILTRO_EMPRESA;
  }

  SelecaoLicitEnviados selecao(conexao, filtro);
  // Must come before the branches: the --licitacao branch looks through licitacoes() without
  // running a search of its own.
  selecao.AbreTabela_SelecaoLicit();

  if (todas) {
    const QString de = parser.value(QStringLiteral("de"));
    const QString ate = parser.value(QStringLiteral("ate"));
    const QDate dataDe = dataDigitada(de), dataAte = dataDigitada(ate);
    // Only text that was typed and gives no valid date is refused here. A blank or absent date
    // goes on as an invalid QDate, and desbloqueiaLicitacaoTodos answers for a missing period with
    // kPeriodoObrigatorio.
    if ((!de.trimmed().isEmpty() && !dataDe.isValid()) || (!ate.trimmed().isEmpty() && !dataAte.isValid())) {
      avisar(QStringLiteral("Data inválida. Informe a data no formato DD/MM/AAAA."));
      return kSaidaRecusado;
    }
    CriteriosLicitacao cl;
    cl.dtEnvioDe = dataDe;
    cl.dtEnvioAte = dataAte;
    selecao.pesquisa_licitacao(cl);
    // Counted between the search and the release, so the final message gives the number found by
    // the search, whatever the release does to the list.
    const int licitacoes = int(selecao.licitacoes().size());
    if (!selecao.desbloqueiaLicitacaoTodos(cl)) {
      avisar(selecao.MsgErro);
      // A missing period is the user's input to correct, hence kSaidaRecusado; other messages mean
      // that the release itself failed.
      return selecao.MsgErro == kPeriodoObrigatorio ? kSaidaRecusado : kSaidaFalha;
    }
    // Contracts are handled only after the procurements were released with the same dates. The
    // period has been accepted by then, so a failure here is reported as kSaidaFalha without
    // comparing the message.
    CriteriosContrato ck;
    ck.dtEnvioDe = dataDe;
    ck.dtEnvioAte = dataAte;
    selecao.pesquisa_contrato(ck);
    const int contratos = int(selecao.contratos().size());
    if (!selecao.desbloqueiaContratoTodos(ck)) {
      avisar(selecao.MsgErro);
      return kSaidaFalha;
    }
    escreverResultado(
        QStringLiteral("Liberados: %1 licitação(ões) e %2 contrato(s).").arg(licitacoes).arg(contratos));
    return kSaidaOk;
  }

  if (licitacao) {
    // The key, or the process number as the form shows it.
    const QString valor = parser.value(QStringLiteral("licitacao")).trimmed();
    // Both readings of the value are prepared, and the slash decides in the loop which one counts.
    // chave is empty when the text is not a usable code.
    const std::optional<int> chave = codigoDigitado(valor);
    const QString processo = normalizaProcesso(valor, contexto.dm().Mexer.trimmed().toInt());
    const LicitacaoEnviada* achada = nullptr;
    // With a slash, as in 12/24, the normalized process number is compared with PROCLIC; without
    // one, as in 12, the key is compared with NLICITACAO. The loop does not stop at a match, so
    // the last one found is kept.
    for (const LicitacaoEnviada& l : selecao.licitacoes())
      if ((valor.contains(QLatin1Char('/')) && l.PROCLIC.trimmed() == processo) ||
          (!valor.contains(QLatin1Char('/')) && chave && l.NLICITACAO == *chave))
        achada = &l;
    if (!achada) {
      avisar(kLicitacaoNaoEnviada);
      return kSaidaRecusado;
    }
    // Built before the release because achada points into the selection's list, which must not be
    // read again once desbloqueiaLicitacao may have changed it.
    const QString nome = QString::number(achada->NLICITACAO) + QStringLiteral(" (") +
                         achada->PROCLIC.trimmed() + QLatin1Char(')');
    if (!selecao.desbloqueiaLicitacao(achada->NLICITACAO)) {
      avisar(selecao.MsgErro);
      // The item was found in the list above, yet the release can still answer that it was not
      // sent; that counts as a refusal, like the lookup failing.
      return selecao.MsgErro == kLicitacaoNaoEnviada ? kSaidaRecusado : kSaidaFalha;
    }
    escreverResultado(QStringLiteral("Licitação ") + nome + QStringLiteral(" liberada."));
    return kSaidaOk;
  }

  const QString codigo = parser.value(QStringLiteral("contrato")).trimmed();
  // Unlike a procurement, the contract is not looked up here: its code is passed on as trimmed
  // text, and kContratoNaoEnviado is how an unknown one comes back.
  if (!selecao.desbloqueiaContrato(codigo)) {
    avisar(selecao.MsgErro);
    return selecao.MsgErro == kContratoNaoEnviado ? kSaidaRecusado : kSaidaFalha;
  }
  escreverResultado(QStringLiteral("Contrato ") + codigo + QStringLiteral(" liberado."));
  return kSaidaOk;
}

}  // namespace mavik::cli
