/*
 * Turns an exception into the Portuguese boxes that explain it, without showing anything itself.
 * identificarExcecao reduces the exception to a type and a message, and classificarExcecao sends
 * that pair to the matching chain of tests. The chains look for fragments of English messages and
 * the first match wins, so the order of the tests is part of the behaviour. A lost connection also
 * sets the reconnect flag, which the caller acts on. The remaining functions mask connection
 * parameters, flatten the boxes into one text and detect a debugger.
 */
#include "app/erros/ClassificacaoErros.h"

#include "app/erros/Erros.h"
#include "app/erros/FalhaConexao.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace mavik {
namespace {

// Box texts break lines with a lone carriage return; textoUnico converts it for the command line.
const QString CR = QStringLiteral("\r");
const QString ATENCAO = QStringLiteral("Atenção");
const QString ERRO_ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");
const QString ASTERISCOS = QStringLiteral("***********");  // eleven, whatever the length

// Most boxes differ only in their text, so the icon and the title default to the informative pair.
CaixaErro caixa(const QString& texto, TipoMensagem icone = TipoMensagem::Informacao,
                const QString& titulo = ATENCAO) {
  return {texto, titulo, icone};
}

// The text of a database error with its Portuguese cause after it, when one is known.
QString comCausa(const QString& m) {
  const QString causa = causaErroBancoPorTexto(m);
  return causa.isEmpty() ? m : m + CR + CR + QStringLiteral("Causa: ") + causa;
}

// From `inicio` up to the first line feed at or after it (or the end), at most `maximo`.
QString ateQuebra(const QString& m, qsizetype inicio, qsizetype maximo = -1) {
  // Callers pass fixed offsets without checking the length, so a start outside the text must give
  // an empty piece.
  if (inicio < 0 || inicio >= m.size()) return {};
  qsizetype fim = m.indexOf(QLatin1Char('\n'), inicio);
  if (fim < 0) fim = m.size();
  qsizetype n = fim - inicio;
  // A negative maximo, the default, means no limit.
  if (maximo >= 0 && n > maximo) n = maximo;
  return m.mid(inicio, n);
}

// The text between the single quote that follows position `de` and the next one.
QString entreAspas(const QString& m, qsizetype de) {
  if (de < 0) return {};
  const qsizetype a = m.indexOf(QLatin1Char('\''), de);
  if (a < 0) return {};
  const qsizetype b = m.indexOf(QLatin1Char('\''), a + 1);
  // When the closing quote is missing, for instance in a truncated message, everything after the
  // opening one is taken.
  return b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
}

// "qrCliente: Field 'CGC' not found": the field name after "Field ".
QString campoDaMensagem(const QString& m) {
  const qsizetype p = m.indexOf(QStringLiteral("Field"));
  // Skips the five letters of "Field". In the example the word starts at 11, the search at 16, and
  // the quotes at 17 and 21 enclose CGC.
  return p < 0 ? QString() : entreAspas(m, p + 5);
}

// ... and the result-set name before it, less the ": " separator.
QString conjuntoDaMensagem(const QString& m) {
  const qsizetype p = m.indexOf(QStringLiteral("Field"));
  // In the same example p is 11 and left(9) gives "qrCliente". A message that starts with "Field"
  // has no room for a name and separator, so the result is empty.
  return p < 2 ? QString() : m.left(p - 2);
}

// Both names are cut from the message, and either may come out empty; the advice is then still
// shown, with a gap in place of the name.
QString textoCampoNaoEncontrado(const QString& m) {
  return QStringLiteral("O Campo \"") + campoDaMensagem(m) +
         QStringLiteral("\" não foi encontrado na tabela ") + conjuntoDaMensagem(m) + QStringLiteral("!! ") +
         CR + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR +
         QStringLiteral(
             "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!") +
         CR + CR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
             "pelo "
             "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

// Takes the field name in the same way as the missing-field text, but sends the user to the
// structure correction instead of the update.
QString textoTipoCampo(const QString& m) {
  return QStringLiteral("O Tipo do Campo \"") + campoDaMensagem(m) +
         QStringLiteral("\" foi modificado !!  ") + CR +
         QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR +
         QStringLiteral(
             "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção "
             "da "
             "Estrutura\"!!!") +
         CR + CR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet "
             "no "
             "site.");
}

// "Field 'X' must have a value": from the 7th character up to the blank before the phrase.
QString textoDeveTerValor(const QString& m) {
  const qsizetype p = m.indexOf(QStringLiteral("must have a value"));
  // With "Field 'X' must have a value" p is 10 and n is 3, so the piece is 'X' with its quotes.
  // The test for n > 0 matters because mid() reads a count of -1 as "up to the end".
  const qsizetype n = p - 1 - 6;
  return QStringLiteral("O Campo ") + (n > 0 ? m.mid(6, n) : QString()) +
         QStringLiteral(" deve ser preenchido!!");
}

QString textoValorRequerido(const QString& m) {
  const qsizetype p = m.indexOf(QStringLiteral("Field:"));
  // The offset 7 passes "Field:" and the blank after it. The name ends at the line feed, and
  // trimmed() drops a carriage return left before it.
  const QString nome = p < 0 ? QString() : ateQuebra(m, p + 7).trimmed();
  return QStringLiteral("O Campo ") + nome + QStringLiteral(" deve ser preenchido!!");
}

QString textoArquivoNaoExiste(const QString& m) {
  const qsizetype p = m.indexOf(QStringLiteral("File: "));
  // Everything after the six characters of "File: " is kept, including any further lines.
  return QStringLiteral("O Arquivo não existe. -> ") + (p < 0 ? QString() : m.mid(p + 6));
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100".
QString textoFaixa(const QString& m) {
  static const QString frase = QStringLiteral("is not a valid value for field");
  static const QString faixa = QStringLiteral("The allowed range is");
  // The caller has already found this phrase in m, so p is not negative here. In the example p is
  // 4 and the value is "150".
  const qsizetype p = m.indexOf(frase);
  const QString valor = m.left(p).trimmed();
  // The search starts after the phrase, so quotes earlier in the message are not mistaken for the
  // field's.
  QString campo = entreAspas(m, p + frase.size()).trimmed();
  QString baixo, alto;
  const qsizetype r = m.indexOf(faixa);
  if (r >= 0) {
    const qsizetype de = r + faixa.size();
    // Searched only after the range phrase, because "to" could occur earlier, for instance in a
    // field name. " 0 to 100" gives 0 and 100.
    const qsizetype ate = m.indexOf(QStringLiteral("to"), de);
    if (ate >= 0) {
      baixo = m.mid(de, ate - de).trimmed();
      alto = m.mid(ate + 2).trimmed();
    } else {
      // Without a "to" the rest of the message becomes the lower bound and the upper one stays
      // empty.
      baixo = m.mid(de).trimmed();
    }
  }
  // These two field names are replaced by labels a user can read; another name is shown as it
  // came.
  if (campo == QStringLiteral("PercConsumo"))
    campo = QStringLiteral("Percentual de Consumo");
  else if (campo == QStringLiteral("PercPerda"))
    campo = QStringLiteral("Percentual da Perda");
  return QStringLiteral("O Valor Informado de: <") + valor +
         QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
         QStringLiteral(">  deve estar entre  <") + baixo + QStringLiteral(">  e  <") + alto +
         QStringLiteral("%>");
}

// The server cannot be reached: say so, show the connection's parameters (masked) when
// asked to, and reconnect when the main connection exists.
void falhaDeConexao(const QString& m, const ContextoErro& ctx, bool mostrarParametros, ClassificacaoErro& r) {
  r.caixas << caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m);
  // Without a main connection there is nothing to describe or reopen, so the first box is the
  // whole answer.
  if (!ctx.conexaoPrincipal) return;
  if (mostrarParametros) r.caixas << caixa(parametrosMascarados(*ctx.conexaoPrincipal));
  // Only a request: the reconnect is run by mostrarClassificacao after the boxes are closed.
  r.reconectarConexao = true;
}

// Tests 2 to 23 of a database error (test 1 only for the driver's errors).
void classificarErroBanco(const QString& m, bool doDriver, const ContextoErro& ctx, ClassificacaoErro& r) {
  // Tests on u ignore case, while contem() and igual() compare m exactly as written; igual() also
  // needs the whole message to match. A new test must be placed with care, since an earlier and
  // broader fragment would hide it.
  const QString u = m.toUpper();
  auto contem = [&](const char* t) { return m.contains(QLatin1String(t)); };
  auto igual = [&](const char* t) { return m == QLatin1String(t); };

  // Both fragments are required, so a library that fails to load for another reason goes on to the
  // later tests.
  if (doDriver && m.toLower().contains(QStringLiteral("cannot load vendor library")) &&
      m.toLower().contains(QStringLiteral("architecture"))) {
    r.caixas << caixa(
        QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                       "mesma versão e 32 bits (x86).\r\r") +
            m,
        TipoMensagem::Erro);
  } else if (contem("Field") && u.contains(QStringLiteral("NOT FOUND"))) {
    r.caixas << caixa(textoCampoNaoEncontrado(m), TipoMensagem::Informacao, ERRO_ESTRUTURA);
  } else if (contem("Field") && u.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE"))) {
    r.caixas << caixa(textoTipoCampo(m), TipoMensagem::Informacao, ERRO_ESTRUTURA);
  } else if (igual("Key violation")) {
    // Only the bare phrase arrives here. A longer message containing it falls through to the later
    // "Key violation" test, which appends the original text.
    r.caixas << caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                      TipoMensagem::Aviso);
  } else if (igual("Master has detail records. Cannot delete or modify.")) {
    r.caixas << caixa(QStringLiteral(
        "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
        "tente novamente..."));
  } else if (contem("a valid date")) {
    r.caixas << caixa(QStringLiteral("Data inválida, favor redigitá-la."));
  } else if (contem("must have a value")) {
    r.caixas << caixa(textoDeveTerValor(m));
  } else if (contem("Record locked by another user")) {
    r.caixas << caixa(
        QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                       "usuário.\r\rVerifique, ou tente mais "
                       "tarde."));
  } else if (igual("Record/Key deleted")) {
    r.caixas << caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
  } else if (contem("Field value required")) {
    r.caixas << caixa(textoValorRequerido(m));
  } else if (igual("Cannot perform this operation on a closed dataset")) {
    r.caixas << caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
  } else if (contem("There is no default printer currently selected")) {
    r.caixas << caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
  } else if (contem("Table does not exist")) {
    r.caixas << caixa(textoArquivoNaoExiste(m));
  } else if (contem("Dataset not in edit or insert mode")) {
    r.caixas << caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
  } else if (contem("Cannot focus a disable")) {
    r.caixas << caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
  } else if (contem("empty dataset")) {
    r.caixas << caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
  } else if (contem("Circular datalinks are not")) {
    r.caixas << caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
  } else if (contem("is not a valid floating point")) {
    r.caixas << caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
  } else if (contem("Key violation")) {
    // Takes the messages that have more than the bare phrase, and keeps m because the extra text
    // can tell which key was violated.
    r.caixas << caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
  } else if (contem("Invalid input value.")) {
    r.caixas << caixa(
        QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                       "conteúdo anterior"));
  } else if (contem("is not a valid value for field")) {
    r.caixas << caixa(textoFaixa(m));
  } else if (u.contains(QStringLiteral("UNABLE TO COMPLETE"))) {
    // A driver error shows the failure alone, while a data error also lists the masked connection
    // parameters. Both can lead to a reconnect.
    falhaDeConexao(m, ctx, /*mostrarParametros=*/!doDriver, r);
  } else if (!m.isEmpty()) {
    // An unrecognised message is shown as it is, with its cause when one is known. An empty one
    // adds no box, so the result can be empty.
    r.caixas << caixa(comCausa(m));
  }
}

// A shorter chain for errors that are neither database, conversion nor internal ones. Its last
// branch has no condition, so even an empty message gives a box.
void classificarOutra(const QString& m, const ContextoErro& ctx, ClassificacaoErro& r) {
  const QString u = m.toUpper();
  if (u.contains(QStringLiteral("TABLE UNKNOWN"))) {
    // Offset 14 passes the 13 letters of "Table unknown" and one separator, which assumes that the
    // message starts with the phrase. "Table unknown\nCLIENTE\n" gives CLIENTE.
    r.caixas << caixa(
        QStringLiteral("A Tabela \"") + ateQuebra(m, 14) +
            QStringLiteral("\" não foi encontrada no banco de dados !! ") + CR +
            QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR +
            QStringLiteral(
                "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!") +
            CR + CR +
            QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
        TipoMensagem::Informacao, ERRO_ESTRUTURA);
  } else if (u.contains(QStringLiteral("COLUMN UNKNOWN"))) {
    // Here the phrase may stand anywhere: p + 8 passes "UNKNOWN" and one separator. With "Column
    // unknown\nCGC\n" p is 7, the name starts at 15 and ends at the next line feed.
    const qsizetype p = u.indexOf(QStringLiteral("UNKNOWN"));
    r.caixas << caixa(
        QStringLiteral("O Campo \"") + ateQuebra(m, p + 8, 19999) +
            QStringLiteral("\" não foi encontrado na tabela !! ") + CR +
            QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR +
            QStringLiteral(
                "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!") +
            CR + CR +
            QStringLiteral(
                "Caso a atualização não resolver o problema, atualize a \"Definição das "
                "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou "
                "pelo site."),
        TipoMensagem::Informacao, ERRO_ESTRUTURA);
  } else if (u.contains(QStringLiteral("UNABLE TO COMPLETE"))) {
    // Unlike a driver error, this type always asks for the parameters; they still appear only when
    // the context has a main connection.
    falhaDeConexao(m, ctx, /*mostrarParametros=*/true, r);
  } else {
    r.caixas << caixa(QStringLiteral("O seguinte erro ocorreu...\rErro: ") + comCausa(m));
  }
}

}  // namespace

// Both database types share one chain, and the flag tells it which of them it has. The result may
// hold no boxes, so callers must accept an empty list.
ClassificacaoErro classificarExcecao(TipoExcecao tipo, const QString& m, const ContextoErro& contexto) {
  ClassificacaoErro r;
  switch (tipo) {
    case TipoExcecao::DriverBanco:
      classificarErroBanco(m, /*doDriver=*/true, contexto, r);
      break;
    case TipoExcecao::Dados:
      classificarErroBanco(m, /*doDriver=*/false, contexto, r);
      break;
    case TipoExcecao::Conversao:
      r.caixas << caixa(
          QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                         "permitida! O seguinte Erro Ocorreu:") +
          m);
      break;
    case TipoExcecao::ViolacaoAcesso:
      // Outside a debugger an internal fault yields an empty result. mensagemLinhaComando sets
      // this flag itself so that its text is always given.
      if (contexto.depurador)
        r.caixas << caixa(
            QStringLiteral(
                "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                "módulo que você está operando\r e contate seu representante...\r\r") +
            m);
      break;
    case TipoExcecao::Outra:
      classificarOutra(m, contexto, r);
      break;
  }
  return r;
}

ExcecaoIdentificada identificarExcecao(std::exception_ptr excecao) {
  // rethrow_exception() requires a non-null pointer, so a null one gets the default result
  // instead.
  if (!excecao) return {};
  try {
    // Rethrowing is the way to recover the type from an exception_ptr. Handlers are tried from top
    // to bottom, so the broad ones must stay last or they would take the types derived from them.
    std::rethrow_exception(excecao);
  } catch (const ErroBanco& e) {
    return {TipoExcecao::DriverBanco, e.mensagem()};
  } catch (const ErroDados& e) {
    return {TipoExcecao::Dados, e.mensagem()};
  } catch (const ErroConversao& e) {
    return {TipoExcecao::Conversao, e.mensagem()};
  } catch (const ErroInterno& e) {
    return {TipoExcecao::ViolacaoAcesso, e.mensagem()};
  } catch (const ErroMavik& e) {
    return {TipoExcecao::Outra, e.mensagem()};
  } catch (const std::exception& e) {
    // what() is a plain char text, read here in the local 8-bit encoding; the application's own
    // types give a QString directly.
    return {TipoExcecao::Outra, QString::fromLocal8Bit(e.what())};
  } catch (...) {
    return {};
  }
}

QString parametrosMascarados(const ConexaoPrincipalErro& conexao) {
  QStringList linhas;
  // Each entry is taken by value, so masking changes a copy and the caller's list keeps the real
  // parameters.
  for (QString par : conexao.parametros) {
    // A password pair is masked whatever its value, even one that differs from the
    // configured password.
    const qsizetype igual = par.indexOf(QLatin1Char('='));
    // The name is compared without outer blanks and without case, so " password =abc" is caught
    // too. Everything after the first "=" is replaced, including any further "=".
    if (igual > 0 && par.left(igual).trimmed().compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
      par = par.left(igual + 1) + ASTERISCOS;
    // The password first: a password that contains the user name must not be left
    // half-masked by the user name's replacement.
    if (!conexao.senha.isEmpty()) par.replace(conexao.senha, ASTERISCOS);
    // Replaced anywhere in the line, so a database path containing the user name is masked there
    // too. The empty check is needed because replacing an empty text would insert asterisks
    // between all the characters.
    if (!conexao.usuario.isEmpty()) par.replace(conexao.usuario, ASTERISCOS);
    linhas << par;
  }
  return linhas.join(QStringLiteral("\r\n"));
}

QString textoUnico(const ClassificacaoErro& classificacao) {
  QStringList textos;
  for (const CaixaErro& c : classificacao.caixas) {
    QString t = c.texto;
    // The pair is converted first; the other way round "\r\n" would turn into two line feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textos << t;
  }
  // No boxes give an empty text, which the command line replaces with a general message.
  return textos.join(QLatin1Char('\n'));
}

bool depuradorPresente() {
#if defined(Q_OS_WIN)
  return IsDebuggerPresent() != 0;
#elif defined(Q_OS_LINUX)
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return false;
  // Read whole and then split, because files under /proc report a size of zero and cannot be
  // walked by size.
  for (const QByteArray& linha : status.readAll().split('\n')) {
    // The label has ten characters; what follows is the tracing process's number, and 0 means that
    // none is attached. "TracerPid:\t0" therefore answers false.
    if (linha.startsWith("TracerPid:")) return linha.mid(10).trimmed() != "0";
  }
  return false;
#else
  // Where there is no way to ask, the answer is "no debugger", and the desktop shows no box for
  // internal faults.
  return false;
#endif
}

}  // namespace mavik
