#include "pad/GeracaoPAD.h"

#include "pad/EscritoresAnterior.h"
#include "pad/EstadoAnterior.h"

#include "app/Cancelamento.h"
#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/Mensagens.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "pad/ArquivoPAD.h"
#include "pad/LogErrosXML.h"
#include "pad/TdmPAD.h"

#include <QSqlQuery>
#include <vector>

namespace mavik {
namespace {

// The two bars of the screen run over the 27 items and the steps around them.
constexpr int kMaximoProgresso = 29;

void reiniciarProgresso() {
  interacao().progresso(Barra::Parte, 0, kMaximoProgresso);
  interacao().progresso(Barra::Total, 0, kMaximoProgresso);
  interacao().status(QString());
}

bool cancelamentoPedido(const ContextoPAD& ctx) { return ctx.Parar || interacao().cancelado(); }

struct TravaSalva {
  int empresa;
  QString trava;
  QString travaDiario;
};

}  // namespace

bool condicaoAtendida(CondicaoArquivoPAD condicao, int tipoEntidade, int mes) {
  switch (condicao) {
    case CondicaoArquivoPAD::Sempre:
      return true;
    case CondicaoArquivoPAD::TipoNao2:
      return tipoEntidade != 2;
    case CondicaoArquivoPAD::Dezembro:
      return mes == 12;
  }
  return false;
}

EntidadeInformante entidadeInformante(ConexaoFB& conexao, const ContextoPAD& ctx) {
  QSqlQuery q = ctx.TipoEntidade == u"G"
                    ? conexao.consultar(QStringLiteral("select TIPO, CGC from TABEMPRESA where tipo = 1 ") +
                                        ctx.FILTRO_EMPRESA + QStringLiteral(" order by EMPRESA"))
                    : conexao.consultar(QStringLiteral("select TIPO, CGC from TABEMPRESA where EMPRESA = ?"),
                                        {ctx.CodGrpEnt});
  EntidadeInformante e;
  if (q.next()) {
    e.tipo = q.value(0).isNull() ? 0 : q.value(0).toInt();
    e.cgc = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
  }
  return e;
}

int TIPO_ENTIDADE(ConexaoFB& conexao, const ContextoPAD& ctx) {
  return entidadeInformante(conexao, ctx).tipo;
}

void corrigirDeducoesSemCodigoTCE(ConexaoFB& conexao) {
  if (conexao.valor(QStringLiteral("select count(*) from RECORC_DEDUCOES where COD_TCE IS NULL"))
          .toLongLong() == 0)
    return;
  TransacaoFB t(conexao);
  conexao.executar(QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));
  t.confirmar();
}

void corrigirCodAudesp(Tdm& dm) {
  ConexaoFB& conexao = dm.Conexao();
  if (conexao.valor(QStringLiteral("select count(*) from TABEMPRESA where CODAUDESP IS NULL")).toLongLong() ==
      0)
    return;
  // The locks are cleared only so that the suite's database lets the entities change;
  // clearing, update and restoring are one transaction, so that a failure, a lost
  // connection or an ended process never leaves an entity unlocked (nor half fixed).
  TransacaoFB transacao(conexao);
  std::vector<TravaSalva> travas;
  {
    QSqlQuery q =
        conexao.consultar(QStringLiteral("select EMPRESA, TRAVA, TRAVADIARIO from TABEMPRESA where "
                                         "COALESCE(INCORPORADO,'N')<>'S' order by EMPRESA"));
    auto data = [](const QVariant& v) {
      return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    while (q.next()) travas.push_back({q.value(0).toInt(), data(q.value(1)), data(q.value(2))});
  }
  for (const TravaSalva& t : travas) {
    dm.DestravaEntidade(QStringLiteral("TDO"), t.empresa);
    dm.DestravaEntidade(QStringLiteral("TRA"), t.empresa);
  }
  conexao.executar(QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
  for (const TravaSalva& t : travas) {
    dm.TravaEntidade(QStringLiteral("TDO"), t.empresa, t.travaDiario);
    dm.TravaEntidade(QStringLiteral("TRA"), t.empresa, t.trava);
  }
  transacao.confirmar();
}

void TdmPAD::prepararLogDoInicio() {
  erros.limpar();
  gravarLogErros(arquivoLogInicio(), erros);
}

void TdmPAD::gravarLogDaExecucao() { gravarLogErros(arquivoLogUltimaExecucao(), erros); }

ResultadoPAD TdmPAD::GERA_PAD(const SelecaoPAD& selecao, std::span<const ArquivoDaLista> tabela) {
  // 1-2. A fresh log, on disk too; the progress display cleared.
  prepararLogDoInicio();
  reiniciarProgresso();
  interacao().processarEventos();

  ExecucaoPAD execucao{ctx, conexao(), parametros, erros};
  ResultadoPAD resultado = ResultadoPAD::Sucesso;
  try {
    // 3. The pre-generation checks record their findings in the log.
    if (ValidaInformacoes) ValidaInformacoes(execucao);

    // 4. The folder of last year's files, as the writers join it with a file name.
    if (!ctx.CaminhoTXTAnt.isEmpty() && !ctx.CaminhoTXTAnt.endsWith(u'/') &&
        !ctx.CaminhoTXTAnt.endsWith(u'\\'))
      ctx.CaminhoTXTAnt += QLatin1Char('/');

    // 5. A Cancel pressed until now stops before any file.
    ctx.Parar = false;
    ctx.zeros = QStringLiteral("000000");
    interacao().progresso(Barra::Total, 0, kMaximoProgresso);
    interacao().processarEventos();
    if (interacao().cancelado()) {
      Mensagem(QStringLiteral("Operação Cancelada!"), TipoMensagem::Erro);
      reiniciarProgresso();
      gravarLogDaExecucao();
      return ResultadoPAD::CanceladoAntes;
    }

    // 6. The wait window.
    interacao().aguarde(QStringLiteral("Aguarde..."));

    // 7-8. Data fixes.
    corrigirDeducoesSemCodigoTCE(conexao());
    corrigirCodAudesp(dm());

    // 9. Entity type of the choice; where last year's figures come from.
    ctx.TIPO_ENTIDADE = TIPO_ENTIDADE(conexao(), ctx);
    ctx.ImpArqAntTabela = ImpArqAntTabela;

    // 10. The writers, in the fixed order, under their conditions. A Cancel is honoured
    // once a file is complete (ArquivoPAD::fechar, and here after each writer).
    int passo = 0;
    for (const ArquivoDaLista& item : tabela) {
      ++passo;
      const QString nome = QString::fromLatin1(item.item);
      if (!selecao.marcado(nome) || !item.escritor) continue;
      if (!condicaoAtendida(item.condicao, ctx.TIPO_ENTIDADE, ctx.Mes_Fim)) continue;
      if (aoIniciarArquivo) aoIniciarArquivo(nome);
      avisarGeracaoPAD(nome);
      interacao().status(QStringLiteral("Gerando arquivo: ") + nome + QStringLiteral(".TXT..."));
      interacao().progresso(Barra::Total, passo - 1, kMaximoProgresso);
      interacao().progresso(Barra::Parte, 0, 1);
      item.escritor(execucao);
      interacao().progresso(Barra::Parte, 1, 1);
      interacao().progresso(Barra::Total, passo, kMaximoProgresso);
      interacao().processarEventos();
      if (cancelamentoPedido(ctx)) throw CanceladoPeloUsuario();
    }

    // 11. The end of the run.
    interacao().aguarde(QString());
    if (erros.comErros()) {
      Mensagem(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
               TipoMensagem::Aviso);
      resultado = ResultadoPAD::ComErros;
    } else {
      Mensagem(QStringLiteral("Arquivos Gerados Com Sucesso!"), TipoMensagem::Informacao);
    }
  } catch (const CanceladoPeloUsuario&) {
    // 12. Stopped after a complete file.
    interacao().aguarde(QString());
    Mensagem(CanceladoPeloUsuario::mensagem(), TipoMensagem::Informacao);
    resultado = ResultadoPAD::Cancelado;
  } catch (...) {
    // 13. Files already written stay; the display is reset and the error goes on.
    interacao().aguarde(QString());
    reiniciarProgresso();
    try {
      gravarLogDaExecucao();
    } catch (const std::exception&) {
      // the run's own error is the one to report
    }
    throw;
  }
  reiniciarProgresso();
  gravarLogDaExecucao();
  return resultado;
}

ResultadoPAD TdmPAD::GerarArquivos(const SelecaoPAD& selecao, QStringList& memo,
                                   std::span<const ArquivoDaLista> tabela) {
  memo.clear();
  if (!ValidaGerarPADPor(selecao, &memo)) return ResultadoPAD::RecusadoEscolha;
  // As the screen just opened on this choice: from the tables when the new mode has data.
  ImpArqAntTabela = aoEscolherDono(ativarTelaAnterior(parametros.formaImportaArqAux),
                                   GetQtdeRegistrosAnt(conexao(), ctx.TipoEntidade, ctx.CodGrpEnt))
                        .ImpArqAntTabela;
  if (TEM_ERRO(selecao, memo)) return ResultadoPAD::RecusadoValidacao;
  aplicarParametroDaEscolha(ctx.TipoEntidade, ctx.CodGrpEnt);
  const ResultadoPAD r = GERA_PAD(selecao, tabela);
  if (r == ResultadoPAD::ComErros) memo = linhasLogErros(erros);
  return r;
}

bool TdmPAD::ExportarBVMOVANT(const SelecaoPAD& selecao, QStringList& memo) {
  memo.clear();
  if (!ValidaGerarPADPor(selecao, &memo)) return false;
  if (TEM_ERRO(selecao, memo)) return false;
  ctx.ImpArqAntTabela = ImpArqAntTabela;
  ExecucaoPAD execucao{ctx, conexao(), parametros, erros};
  BVMOVANT(execucao, 1);
  interacao().aguarde(QString());
  return true;
}

}  // namespace mavik
