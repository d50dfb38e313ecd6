/*
 * Explains a database error text by searching it for known fragments and building one message box
 * for each check that matches. MensagemErroBanco passes the text and the installed
 * VerificacaoErroBanco to explicarErroBanco and shows the resulting boxes in order. Two of the
 * checks open a separate connection to read parameters or the maintenance block. If that fails,
 * the exception stays inside the check and the remaining checks go on.
 */
#include "app/erros/MensagemErroBanco.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"

#include <QSqlQuery>

namespace mavik {
namespace {

// The one set of sources shared by the whole process, created empty on first use; until
// definirVerificacaoErroBanco fills it, the checks that need a connection fail and are skipped.
VerificacaoErroBanco& global() {
  static VerificacaoErroBanco v;
  return v;
}

std::unique_ptr<ConexaoFB> abrirVerificacao(const VerificacaoErroBanco& v) {
  // Both an unset function and one that returns null end as an exception, which the try blocks of
  // explicarErroBanco catch. The caller owns the opened connection and closes it after reading.
  if (!v.conexaoVerificacao) throw ErroMavik(QStringLiteral("Conexão de verificação não configurada."));
  std::unique_ptr<ConexaoFB> c = v.conexaoVerificacao();
  if (!c) throw ErroMavik(QStringLiteral("Conexão de verificação não configurada."));
  c->abrir();
  return c;
}

// The trimmed VALOR of one CONTAS parameter of CONFIG_KLOV ("" when absent).
QString parametroContas(ConexaoFB& c, const QString& parametro, const QString& filtro) {
  // The filter is joined after arg() has run, so a percent sign in it is not taken for a
  // placeholder. It continues the WHERE clause and must therefore be empty or begin with its own
  // AND.
  QSqlQuery q = c.consultar(QStringLiteral("SELECT A.* FROM CONFIG_KLOV A WHERE A.modulo = 'CONTAS' AND "
                                           "A.parametro = '%1' ")
                                .arg(parametro) +
                            filtro);
  // Only the first row is read; no row and a blank VALOR both give an empty string.
  return q.next() ? q.value(QStringLiteral("VALOR")).toString().trimmed() : QString();
}

// A line feed and M from `inicio` up to and including the next double quote.
QString detalhe(const QString& m, qsizetype inicio) {
  // With inicio at the F of: constraint "FK_ITEM" on table "ITEM", the result is a line feed and
  // FK_ITEM". Without a closing quote the rest of the text is taken.
  const qsizetype aspas = m.indexOf(QLatin1Char('"'), inicio);
  return QStringLiteral("\n") + (aspas < 0 ? m.mid(inicio) : m.mid(inicio, aspas - inicio + 1));
}

}  // namespace

void definirVerificacaoErroBanco(VerificacaoErroBanco verificacao) { global() = std::move(verificacao); }

const VerificacaoErroBanco& verificacaoErroBanco() { return global(); }

QList<CaixaErro> explicarErroBanco(const QString& m, const VerificacaoErroBanco& v) {
  // The upper-case copy serves the plain searches. Checks 3 and 4 search m itself, because they
  // need a position in it and upper-casing can change a text's length.
  const QString u = m.toUpper();
  const QString atencao = QStringLiteral("Atenção");
  const QString erro = QStringLiteral("Erro");
  QList<CaixaErro> caixas;
  // The checks are independent, not alternatives: a text with both DEADLOCK and FK_ gives two
  // boxes. The flag only decides whether the generic box at the end is needed, so a check must set
  // it whenever it adds a box.
  bool tratado = false;

  // 1. Unique detail key of payment discounts: explained only when the parameters say
  //    the discount balance follows the revenue detail.
  if (u.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) &&
      u.contains(QStringLiteral("_RECEIT_DESCON_DETALHE")) && u.contains(QStringLiteral("_DESCSUB")) &&
      u.contains(QStringLiteral("_SUBORD"))) {
    try {
      std::unique_ptr<ConexaoFB> c = abrirVerificacao(v);
      const QString filtro = v.filtroDB ? v.filtroDB() : QString();
      const QString receita = parametroContas(*c, QStringLiteral("RECEITA_DETALHE"), filtro);
      const QString desconto = parametroContas(*c, QStringLiteral("CTA_PAG_DESCO"), filtro);
      c->fechar();
      // With any other parameter values nothing is added and the flag stays false, so the text is
      // left to the checks below and, failing those, to the generic box.
      if (receita == QStringLiteral("N") || receita == QStringLiteral("ME") ||
          desconto == QStringLiteral("N")) {
        caixas << CaixaErro{
            QStringLiteral(
                "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
                "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo Detalhamento "
                "da "
                "Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente igual o "
                "Detalhamento "
                "da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente do Detalhamento da Conta "
                "Corrente possuir data de encerramento. \r\rDescrição do problema: \r") +
                m,
            atencao, TipoMensagem::Aviso};
        tratado = true;
      }
    } catch (...) {
      // The check could not be made: the text is explained by the generic box.
    }
  }
  // 2. Deadlock.
  if (u.contains(QStringLiteral("DEADLOCK"))) {
    caixas << CaixaErro{
        QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se "
                       "persistir o problema entre em contato com seu representante ou suporte "
                       "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
            m,
        atencao, TipoMensagem::Aviso};
    tratado = true;
  }
  // 3. A database-side consistency check.
  if (const qsizetype p = m.indexOf(QStringLiteral("VALOR_MENOR_ANULADO"), 0, Qt::CaseInsensitive); p >= 0) {
    // p is the start of the constraint name, so the box quotes the message from there and drops
    // what precedes it.
    caixas << CaixaErro{
        QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                       "negativo devido já existir uma anulação! \rA Operação será "
                       "cancelada.\r\r Checagem:") +
            detalhe(m, p),
        erro, TipoMensagem::Erro};
    tratado = true;
  }
  // 4. Foreign key: the constraint name with its closing quote.
  if (const qsizetype p = m.indexOf(QStringLiteral("FK_"), 0, Qt::CaseInsensitive); p >= 0) {
    caixas << CaixaErro{
        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                       "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                       "chave estrangeira:") +
            detalhe(m, p),
        erro, TipoMensagem::Erro};
    tratado = true;
  }
  // 5. Primary key.
  if (u.contains(QStringLiteral("UNIQUE INDEX")) || u.contains(QStringLiteral("PK_"))) {
    // Either fragment is enough, so a violated unique index gets the primary key text too. This
    // box shows the upper-case copy of the message.
    caixas << CaixaErro{
        QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                       "Operação será cancelada.\r") +
            u,
        erro, TipoMensagem::Erro};
    tratado = true;
  }
  // 6. Required column.
  if (u.contains(QStringLiteral("MUST HAVE A VALUE"))) {
    caixas << CaixaErro{
        QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"),
        erro, TipoMensagem::Erro};
    tratado = true;
  }
  // 7. Missing column.
  if (u.contains(QStringLiteral("COLUMN UNKNOWN"))) {
    caixas << CaixaErro{
        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de "
                       "Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar "
                       "o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:") +
            u,
        erro, TipoMensagem::Erro};
    tratado = true;
  }
  // 8. Database blocked for maintenance: say who blocked it and why.
  if (u.contains(QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
      u.contains(QStringLiteral("FALHA CATASTRÓFICA"))) {
    try {
      std::unique_ptr<ConexaoFB> c = abrirVerificacao(v);
      QString bloqueio, nome, mensagem;
      {
        // The enclosing block ends the life of the query before the connection is closed.
        QSqlQuery q = c->consultar(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        if (q.next()) {
          bloqueio = q.value(0).toString().trimmed();
          nome = q.value(1).toString();
          mensagem = q.value(2).toString();
        }
      }
      c->fechar();
      // Anything but "S", including an empty CADCLI, means no block is recorded; the message is
      // then shown as it came. Both branches count as handled, so only a failed read leaves the
      // text to the generic box.
      if (bloqueio == QStringLiteral("S")) {
        caixas << CaixaErro{
            QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                           "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                           "bloqueio: ") +
                nome + QStringLiteral("\rMensagem do usuário: ") + mensagem + QStringLiteral("\r\rErro: ") + m,
            erro, TipoMensagem::Erro};
      } else {
        caixas << CaixaErro{m, erro, TipoMensagem::Erro};
      }
      tratado = true;
    } catch (...) {
      // Not handled: the generic box below explains it.
    }
  }
  // 9. Nothing recognised.
  if (!tratado) caixas << CaixaErro{QStringLiteral("Ocorreram Problemas...\r") + m, erro, TipoMensagem::Erro};
  return caixas;
}

bool MensagemErroBanco(const QString& mensagem) {
  // The whole list is built before the first box appears, so the check connections are already
  // closed while the user reads.
  for (const CaixaErro& c : explicarErroBanco(mensagem, global())) {
    interacao().processarEventos();
    interacao().mensagem(c.texto, c.titulo, c.icone, Botoes::Ok);
  }
  return true;
}

}  // namespace mavik
