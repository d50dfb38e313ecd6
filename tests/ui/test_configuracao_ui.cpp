// The settings screens: accounting sequence, supplementary register and supplier search.
// With MAVIK_CAPTURAS set to a folder, each screen is also saved there as a PNG.
#include "mapping/PesquisaFornecedor.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"
#include "ui/CampoEntidade.h"
#include "ui/InteracaoQt.h"
#include "ui/TFrmCadastro.h"
#include "ui/TFrmNumContabil.h"
#include "ui/TFrmParametros.h"
#include "ui/TFrmpesqFor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

namespace {

// The whole screen (1366x768 under a virtual X server) once a modal dialog is open over
// `tela`; the dialog is then declined. Only with MAVIK_CAPTURAS set.
void capturarDialogoSobre(QWidget& tela, const QString& nome, const std::function<void()>& abrir) {
  // Without the folder nothing runs at all, abrir() included, so a test must not rely on what
  // abrir() would have done.
  const QString pasta = qEnvironmentVariable("MAVIK_CAPTURAS");
  if (pasta.isEmpty()) return;
  tela.show();
  // The timer ticks inside the dialog's own event loop. It has to be started before abrir(),
  // because that call blocks until the dialog closes.
  auto* relogio = new QTimer;
  relogio->setInterval(300);
  QObject::connect(relogio, &QTimer::timeout, [relogio, pasta, nome] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The dialog is not open yet: look again at the next tick, 300 ms later.
    if (!dialogo) return;
    QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
    // Where the platform cannot read the screen, grabWindow() gives a null image; the dialog alone
    // is drawn instead.
    if (imagem.isNull()) imagem = dialogo->grab();
    imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    // Ends the dialog's modal loop, which lets abrir() return. The timer is stopped right after,
    // so a dialog opened later is not declined by it.
    dialogo->reject();
    relogio->stop();
    relogio->deleteLater();
  });
  relogio->start();
  abrir();
}

// processEvents() lets the pending show and layout events run before the image is taken. The
// screen stays shown afterwards, so checks that follow a capture see a visible window when the
// variable is set.
void capturar(QWidget& tela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("MAVIK_CAPTURAS");
  if (pasta.isEmpty()) return;
  tela.show();
  QApplication::processEvents();
  tela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// The sequence number of one journal entry. A null value reads as 0 through toInt(), so the tests
// take 0 to mean that the entry has not been numbered.
int seq(ConexaoFB& c, int pk) {
  return c.valor(QStringLiteral("SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE PK_CONDIA_TCE = ?"), {pk}).toInt();
}

// Delivers the event straight to the widget, so its leave handling has finished when this returns.
// The real focus does not move, which means that the window need not be active.
void sairDoCampo(QWidget* campo) {
  QFocusEvent saida(QEvent::FocusOut);
  QApplication::sendEvent(campo, &saida);
}

class TelaConfiguracao : public TesteBanco {
 protected:
  // gtest builds a new fixture for each test, so recorded messages and queued answers do not pass
  // from one test to the next.
  InteracaoGravada interacao;
};

}  // namespace

// The refusals, the declined question and the accepted run share one screen and one database. The
// order matters: each stage first shows that entry 21 is still at 0, so the final 123 can come
// from nothing but the accepted run.
TEST_F(TelaConfiguracao, SequenciaContabilValidaRenumeraEEncerra) {
  banco().carregarFixture(QStringLiteral("sequencia_base.sql"));
  TFrmNumContabil tela(conexao(), 2024);
  int encerrada = 0;
  // Stands in for closing the application: the test counts the calls, expecting none until the
  // numbering is accepted and exactly one after it.
  tela.encerrarAplicacao = [&] { ++encerrada; };
  EXPECT_EQ(tela.cbMes()->count(), 12);
  EXPECT_EQ(tela.cbMes()->itemText(0), QStringLiteral("01 - JANEIRO"));
  EXPECT_EQ(tela.cbMes()->itemText(11), QStringLiteral("12 - DEZEMBRO"));
  // isVisible() is false for every child of a window that is not shown, so show() must come before
  // the visibility checks.
  tela.show();
  EXPECT_TRUE(tela.entidade()->isVisible());
  EXPECT_FALSE(tela.grupo()->isVisible());
  tela.cbGeraPor()->setCurrentIndex(1);
  EXPECT_FALSE(tela.entidade()->isVisible());
  EXPECT_TRUE(tela.grupo()->isVisible());
  // Back to the choice by entity, because the messages and the question expected below are those
  // of an entity.
  tela.cbGeraPor()->setCurrentIndex(0);

  // Both the month and the entity are missing here. A single message about the month shows that
  // the checks stop at the first failure and that the month comes before the entity.
  tela.btnGerar()->click();
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto, QStringLiteral("Informe o Mês!!!"));
  // The index counts from 0, so 2 is March: hence "03 - MARÇO" in the question and 31/03/2024 as
  // the lock date at the end.
  tela.cbMes()->setCurrentIndex(2);
  tela.btnGerar()->click();
  ASSERT_EQ(interacao.mensagens.size(), 2);
  EXPECT_EQ(interacao.mensagens[1].texto, QStringLiteral("Informe a Entidade Contábil!"));
  EXPECT_EQ(interacao.mensagens[1].tipo, TipoMensagem::Informacao);
  EXPECT_EQ(seq(conexao(), 21), 0);
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  EXPECT_EQ(encerrada, 0);

  tela.entidade()->caixa()->setText(QStringLiteral("1"));
  capturar(tela, QStringLiteral("sequencia_contabil"));

  // The question first: declined, nothing is numbered, the journal stays as it was and
  // the screen stays open.
  interacao.mensagens.clear();
  // Answers are used up in order, one per question. This one is spent on the next click, and the
  // later accepted click runs with nothing queued, so the recorder's answer to this question is
  // then a yes.
  interacao.respostas = {Resposta::Nao};
  tela.btnGerar()->click();
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].botoes, Botoes::SimNao);
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_TRUE(interacao.mensagens[0].texto.startsWith(
      QStringLiteral("Confirma a geração da sequência contábil?\r\rMês: 03 - MARÇO/2024\r"
                     "Entidade: 1 - PREFEITURA MUNICIPAL\r\r6 lançamento(s)")));
  EXPECT_EQ(seq(conexao(), 21), 0);
  // The lock date is still the end of January. The accepted run moves it to the end of the chosen
  // month, as its final message reports.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2024, 1, 31));
  EXPECT_EQ(encerrada, 0);
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  // The bar still at 0 shows that the declined run did not begin its work; after the accepted one
  // it stands at its maximum.
  EXPECT_EQ(tela.progresso()->value(), 0);

  // The real question box, as the person sees it (declined).
  capturarDialogoSobre(tela, QStringLiteral("sequencia_pergunta"), [&] {
    InteracaoQt qt;
    tela.btnGerar()->click();
  });
  // Puts the recorder back in charge after the InteracaoQt used in the block above, since the
  // counts below are read from it. When no capture was asked for, this just sets the same recorder
  // again.
  definirInteracao(&interacao);
  EXPECT_EQ(seq(conexao(), 21), 0);

  // Accepted: numbered, locked, the end message says how many and up to when.
  tela.btnGerar()->click();
  // The list was last cleared before the declined run, so it holds that question, the accepted
  // question and the end message: 1 + 1 + 1 = 3. A box shown by InteracaoQt is not recorded and
  // does not count.
  ASSERT_EQ(interacao.mensagens.size(), 3);
  EXPECT_EQ(interacao.mensagens.last().texto,
            QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r\r"
                           "Lançamentos numerados: 6\rDiário travado até: 31/03/2024"));
  EXPECT_EQ(seq(conexao(), 21), 123);
  EXPECT_EQ(tela.progresso()->value(), tela.progresso()->maximum());
  EXPECT_EQ(encerrada, 1);
  EXPECT_EQ(tela.result(), QDialog::Accepted);
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
}

// One screen goes through browse, insert, an abandoned change and a delete. The row count follows:
// 1 at the start, 2 after the insert, still 2 after the abandoned change, and 1 after the delete.
TEST_F(TelaConfiguracao, CadastroNavegaEditaConfirmaEExclui) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  TFrmCadastro tela(conexao());
  tela.show();
  // Browse mode: one row, read-only grey fields, the person buttons disabled.
  EXPECT_FALSE(tela.emEdicao());
  // An ASSERT, because item(0, 13) is dereferenced below and would be null in an empty grid.
  ASSERT_EQ(tela.grade()->rowCount(), 1);
  EXPECT_EQ(tela.grade()->columnCount(), 16);
  EXPECT_EQ(tela.grade()->horizontalHeaderItem(3)->text(),
            QStringLiteral("Nome do atual Titular Responsável pelo ente jurisdicionado"));
  EXPECT_EQ(tela.grade()->item(0, 13)->text(), QStringLiteral("RS-012345/O"));
  EXPECT_TRUE(tela.edSequencia()->isReadOnly());
  EXPECT_EQ(tela.edSequencia()->palette().color(QPalette::Base), QColor(232, 232, 232));
  EXPECT_FALSE(tela.btnPessoa(PessoaCadastro::RespEnte)->isEnabled());
  EXPECT_EQ(tela.lbPessoa(PessoaCadastro::EmpresaPrest)->text(), QStringLiteral("INFORMATICA PUBLICA LTDA"));
  EXPECT_TRUE(
      tela.lbObs30()->text().startsWith(QStringLiteral("Observação(Tamanho limitado  a 30 caracteres).")));
  capturar(tela, QStringLiteral("cadastro_suplementar"));

  // Edit mode after "Inserir"; the first missing value stops the save.
  tela.botao(QStringLiteral("Inserir"))->click();
  EXPECT_TRUE(tela.emEdicao());
  EXPECT_FALSE(tela.edSequencia()->isReadOnly());
  EXPECT_FALSE(tela.grade()->isEnabled());
  EXPECT_FALSE(tela.botao(QStringLiteral("Excluir"))->isEnabled());
  tela.botao(QStringLiteral("Confirmar"))->click();
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Sequência deve ser informado!"));
  EXPECT_TRUE(tela.emEdicao());

  // The entity brings its accountant; the person buttons store the chosen codes.
  tela.edSequencia()->setText(QStringLiteral("2"));
  tela.edEmpresa()->setText(QStringLiteral("1"));
  // setText() does not count as leaving the field, so the entity lookup that fills the name and
  // the accountant is called by hand.
  tela.sairEmpresa();
  EXPECT_EQ(tela.lbEmpresa()->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_EQ(tela.lbPessoa(PessoaCadastro::Contabilista)->text(), QStringLiteral("CARLOS CONTADOR"));
  EXPECT_TRUE(
      tela.lbPessoaExtra(PessoaCadastro::Contabilista)->text().contains(QStringLiteral("RS-054321/O")));
  int proximo = 1;
  // Replaces the search window with fixed codes. proximo starts at 1, so the calls return 2, 3, 4,
  // 5, 1, 2, 3: the first button stores 2 for RespEnte, and a seventh call gives 7 % 5 + 1 = 3,
  // the value read back from CODIF_CONTRINT.
  tela.pesquisarPessoa = [&](QWidget*) { return std::optional<int>(proximo++ % 5 + 1); };
  for (int i = 0; i < kPessoasCadastro; ++i) tela.btnPessoa(static_cast<PessoaCadastro>(i))->click();
  EXPECT_EQ(tela.edPessoa(PessoaCadastro::RespEnte)->text(), QStringLiteral("2"));
  EXPECT_EQ(tela.lbPessoa(PessoaCadastro::RespEnte)->text(), QStringLiteral("MARIA O'BRIEN"));
  tela.edObs30()->setText(QStringLiteral("SEGUNDA"));
  tela.botao(QStringLiteral("Confirmar"))->click();
  EXPECT_FALSE(tela.emEdicao());
  EXPECT_EQ(tela.grade()->rowCount(), 2);
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT CODIF_CONTRINT FROM MAVIK_CADASTRO WHERE SEQUENCIA = 2"))
                .toInt(),
            3);

  // An entity without TIPO: the warning and the edit is cancelled.
  tela.botao(QStringLiteral("Alterar"))->click();
  tela.edEmpresa()->setText(QStringLiteral("2"));
  tela.sairEmpresa();
  // Titles are compared exactly: this warning ends in an exclamation mark, while the question of
  // the numbering screen is titled "Atenção" without one.
  EXPECT_EQ(interacao.mensagens.last().titulo, QStringLiteral("Atenção!"));
  EXPECT_FALSE(tela.emEdicao());
  // Reads the table as well as the screen: leaving edit mode would not by itself prove that entity
  // 2 was kept out of the row.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_CADASTRO WHERE EMPRESA = 2")).toInt(),
            0);

  // The answer is queued before the click, because the question is asked and answered inside
  // click().
  interacao.respostas = {Resposta::Sim};
  tela.grade()->selectRow(1);
  tela.botao(QStringLiteral("Excluir"))->click();
  EXPECT_EQ(tela.grade()->rowCount(), 1);
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_CADASTRO")).toInt(), 1);
}

// Choosing the entity brings its whole accountant (the code too, found by the CRC);
// "Inserir" then "Cancelar" leaves the current row where it was, so that "Excluir"
// deletes the row that was chosen.
TEST_F(TelaConfiguracao, CadastroContadorDaEntidadeECancelarInclusao) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  // The CRC is stored with a leading blank and in lower case, while the entity has RS-054321/O.
  // The lookup therefore has to ignore case and outer blanks to find code 6.
  banco().executar(QStringLiteral(
      "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CARGO, TELEF, CRCINSC) VALUES (6, 'CARLOS "
      "CONTADOR', NULL, '02', 'CONTADOR', NULL, ' rs-054321/o')"));
  // A second row with its own SEQUENCIA, so the end of the test can tell which of the two was
  // deleted.
  banco().executar(
      QStringLiteral("INSERT INTO MAVIK_CADASTRO (PK_MAVIK_CADASTRO, SEQUENCIA, EMPRESA, CODIF_RESPENTE, "
                     "CODIF_RESPENTE_EPOCA, CODIF_EMPRESA_PREST, CODIF_RESPEMP_PREST, CODIF_RESPGERADADOS, "
                     "CODIF_CONTABILISTA, CODIF_CONTRINT) VALUES (NULL, 2, 1, 1, 1, 3, 2, 2, 4, 5)"));
  TFrmCadastro tela(conexao());
  tela.show();
  ASSERT_EQ(tela.grade()->rowCount(), 2);

  tela.botao(QStringLiteral("Inserir"))->click();
  tela.edEmpresa()->setText(QStringLiteral("1"));
  tela.sairEmpresa();
  EXPECT_EQ(tela.edPessoa(PessoaCadastro::Contabilista)->text(), QStringLiteral("6"));
  EXPECT_EQ(tela.lbPessoa(PessoaCadastro::Contabilista)->text(), QStringLiteral("CARLOS CONTADOR"));
  // The label shows the CRC as the person's record spells it, without the leading blank but still
  // in lower case. The entity's own upper-case spelling appears further down, when no person is
  // found.
  EXPECT_EQ(tela.lbPessoaExtra(PessoaCadastro::Contabilista)->text(), QStringLiteral("CRC: rs-054321/o"));

  // Without a person of that CRC or name: the entity's name and CRC, no code, and why.
  banco().executar(QStringLiteral("UPDATE DESFOR SET CRCINSC = NULL, NOME = 'OUTRO' WHERE CODIF = 6"));
  // The same entity is looked up again while code 6 is still in the field. An empty field
  // afterwards shows that a failed lookup clears the old code instead of leaving it beside a name
  // it no longer matches.
  tela.sairEmpresa();
  EXPECT_TRUE(tela.edPessoa(PessoaCadastro::Contabilista)->text().isEmpty());
  EXPECT_EQ(tela.lbPessoa(PessoaCadastro::Contabilista)->text(), QStringLiteral("CARLOS CONTADOR"));
  EXPECT_EQ(
      tela.lbPessoaExtra(PessoaCadastro::Contabilista)->text(),
      QStringLiteral("CRC: RS-054321/O (não encontrado no cadastro de fornecedores: escolha-o pelo botão)"));

  // The first row was current before "Inserir": it still is after "Cancelar".
  tela.botao(QStringLiteral("Cancelar"))->click();
  EXPECT_FALSE(tela.emEdicao());
  ASSERT_EQ(tela.grade()->rowCount(), 2);
  // Both the current row and the fields must return to the first record, since "Excluir" acts on
  // the current row.
  EXPECT_EQ(tela.grade()->currentRow(), 0);
  EXPECT_EQ(tela.edSequencia()->text(), QStringLiteral("1"));
  interacao.respostas = {Resposta::Sim};
  tela.botao(QStringLiteral("Excluir"))->click();
  // LIST joins the remaining values into one text. "2" proves that the record with sequence 1 was
  // the one deleted, which a count of 1 could not show.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT LIST(SEQUENCIA) FROM MAVIK_CADASTRO")).toString(),
            QStringLiteral("2"));
}

// Every settings window fits a 1366x768 screen with a 40-pixel taskbar and a title bar:
// at most 1350x688, and what its layout needs is no more than that.
TEST_F(TelaConfiguracao, JanelasCabemEm1366x768ComBarraDeTarefas) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  const QSize maximo(1366 - 16, 768 - 40 - 40);
  TFrmCadastro cadastro(conexao());
  TFrmNumContabil sequencia(conexao(), 2024);
  TFrmpesqFor pesquisa(conexao());
  TFrmParametros parametros(conexao());
  // The element type is spelled out because the four addresses have different pointer types, from
  // which a plain braced list could not deduce one. The object name in each message tells which
  // window failed.
  for (QWidget* janela : std::initializer_list<QWidget*>{&cadastro, &sequencia, &pesquisa, &parametros}) {
    const std::string nome = janela->objectName().toStdString();
    // Both sizes are checked: a window may have a small size set while its layout needs more room,
    // or the reverse.
    const QSize precisa = janela->minimumSizeHint();
    EXPECT_LE(precisa.width(), maximo.width()) << nome;
    EXPECT_LE(precisa.height(), maximo.height()) << nome;
    EXPECT_LE(janela->width(), maximo.width()) << nome;
    EXPECT_LE(janela->height(), maximo.height()) << nome;
  }
}

TEST_F(TelaConfiguracao, PesquisaFornecedorNomeDocumentoEOrdem) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  TFrmpesqFor tela(conexao());
  tela.show();
  EXPECT_EQ(tela.windowTitle(), QStringLiteral("Pesquisa Fornecedor"));
  EXPECT_FALSE(tela.btnIncluir()->isVisible());

  // Typed in lower case although the stored names are in upper case, so the search must ignore
  // case to find both.
  tela.edNome()->setText(QStringLiteral("jo"));
  tela.procurar();
  EXPECT_EQ(tela.quantidade(), 2);
  // Sorting comes before the selection, so codif() has to follow the order shown in the grid, not
  // the order in which the rows were read.
  tela.grade()->sortByColumn(1, Qt::DescendingOrder);
  tela.grade()->selectRow(0);
  EXPECT_EQ(tela.codif(), 4);  // JOSE before JOAO when descending

  // The name is cleared so that the tag alone decides which 4 rows come back.
  tela.edNome()->clear();
  tela.setTag(kTagPessoaFisica);
  tela.procurar();
  EXPECT_EQ(tela.quantidade(), 4);
  // The tag returns to 0 so that its filter plays no part in the document searches that follow.
  tela.setTag(0);

  // Leaving the document field masks a valid CPF and refuses an invalid one.
  tela.edDocumento()->setText(QStringLiteral("12345678909"));
  sairDoCampo(tela.edDocumento());
  EXPECT_EQ(tela.edDocumento()->text(), QStringLiteral("123.456.789-09"));
  // The field now holds the masked text, so finding one row shows that the search accepts a
  // document with its dots and dash.
  tela.procurar();
  ASSERT_EQ(tela.quantidade(), 1);
  EXPECT_EQ(tela.codif(), 4);
  capturar(tela, QStringLiteral("pesquisa_fornecedor"));
  // The valid number with its last check digit changed from 9 to 0, so just the check-digit test
  // can refuse it.
  tela.edDocumento()->setText(QStringLiteral("12345678900"));
  sairDoCampo(tela.edDocumento());
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("CPF Inválido !!!"));
  EXPECT_EQ(interacao.mensagens.last().titulo, QStringLiteral("Atenção"));
  // The number of digits picks the mask: 14 digits give the CNPJ form, where the 11 above gave the
  // CPF form.
  tela.edDocumento()->setText(QStringLiteral("11222333000181"));
  sairDoCampo(tela.edDocumento());
  EXPECT_EQ(tela.edDocumento()->text(), QStringLiteral("11.222.333/0001-81"));
}

// Enter in the document field searches and hands the focus to the grid; leaving the field
// then sees the masked document it shows, a CPF stays a CPF.
TEST_F(TelaConfiguracao, PesquisaFornecedorEnterNoDocumento) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  TFrmpesqFor tela(conexao());
  tela.show();
  // Qt gives keyboard focus to a widget of the active window; without this, focusWidget() would
  // not report the field.
  QApplication::setActiveWindow(&tela);
  struct Caso {
    QString digitado;
    int codif;  // 0: nothing searched
    QString campo;
    QString erro;
  };
  // Each refused number is an accepted one with a changed last digit, and the field must keep it
  // as typed, unmasked. The 0 in codif is not compared, since that branch checks the message and
  // the focus instead.
  const std::vector<Caso> casos = {
      {"52998224725", 1, "529.982.247-25", ""},
      {"11222333000181", 3, "11.222.333/0001-81", ""},
      {"11222333000180", 0, "11222333000180", "CNPJ Inválido !!!"},
      {"52998224724", 0, "52998224724", "CPF Inválido !!!"},
  };
  for (const Caso& c : casos) {
    const std::string nome = c.digitado.toStdString();
    interacao.mensagens.clear();
    // The previous case ended with the focus in the grid. The field must really hold it here, or
    // Enter could not cause the genuine loss of focus that this test is about.
    tela.edDocumento()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tela.edDocumento()) << nome;
    tela.edDocumento()->setText(c.digitado);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() returns after the key has been handled, so the search, the mask and any move of
    // the focus can be checked at once.
    QApplication::sendEvent(tela.edDocumento(), &enter);
    EXPECT_EQ(tela.edDocumento()->text(), c.campo) << nome;
    if (c.erro.isEmpty()) {
      // By now the focus has already left for the grid, so an empty list covers both the check
      // made by Enter and the one made on leaving. The text after << is evaluated on failure
      // alone, so first() is not called on an empty list.
      EXPECT_TRUE(interacao.mensagens.isEmpty())
          << nome << ": " << interacao.mensagens.first().texto.toStdString();
      EXPECT_EQ(QApplication::focusWidget(), tela.grade()) << nome;
      ASSERT_EQ(tela.quantidade(), 1) << nome;
      EXPECT_EQ(tela.codif(), c.codif) << nome;
    } else {
      // Exactly one message: the focus stays in the field, so the refusal must not be repeated by
      // a second check on leaving.
      ASSERT_EQ(interacao.mensagens.size(), 1) << nome;
      EXPECT_EQ(interacao.mensagens[0].texto, c.erro) << nome;
      EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atenção")) << nome;
      EXPECT_EQ(QApplication::focusWidget(), tela.edDocumento()) << nome;
    }
    tela.grade()->setFocus();  // leaves the field as the person would before the next one
    // After a refused case the field still holds the bad number when it loses the focus, which can
    // bring the message up again; it is dropped here.
    interacao.mensagens.clear();
    tela.edDocumento()->clear();
  }
}

TEST_F(TelaConfiguracao, ParametrosEscolheLinhaPastaEConfirma) {
  banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  banco().executar(
      QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, CID) VALUES (NULL, '2025', 'Teste')"));
  // The consolidated row (TIPO 'C') has to exist before the screen is built, since the values
  // expected below are read from it.
  banco().executar(
      QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CTA_DISP, CONTRATO_PAD, LICANO) "
                     "VALUES (NULL, 'C', 'C', 'C', '2025')"));
  TFrmParametros tela(conexao());
  tela.show();
  ASSERT_EQ(tela.cbLinha()->count(), 3);
  EXPECT_EQ(tela.cbLinha()->itemText(0), QStringLiteral("CONSOLIDADO: 0"));
  EXPECT_EQ(tela.cbLinha()->itemText(1), QStringLiteral("EMPRESA:     1 - PREFEITURA MUNICIPAL"));
  EXPECT_TRUE(tela.painelGeral()->isVisible());
  EXPECT_EQ(tela.cbCampo(QStringLiteral("CTA_DISP"))->currentText(), QStringLiteral("C"));
  EXPECT_EQ(tela.cbCampo(QStringLiteral("CTA_DISP"))->count(), 2);
  EXPECT_EQ(tela.edCampo(QStringLiteral("LICANO"))->text(), QStringLiteral("2025"));

  tela.btnAjuda()->click();
  EXPECT_TRUE(interacao.mensagens.last().texto.startsWith(QStringLiteral("Forma Antiga \"A\"\r\r")));
  EXPECT_EQ(interacao.mensagens.last().tipo, TipoMensagem::Informacao);

  // Replaces the folder chooser, so no dialog opens and the test goes on. It is set again before
  // the second button, which gives each path its own folder.
  tela.escolherPasta = [](QWidget*, const QString&) { return QStringLiteral("/srv/mavik/pad"); };
  tela.btnPastaPAD()->click();
  // The screen stores the folder with native separators and one at the end, for example
  // /srv/mavik/pad/ on Linux, so that a file name can be appended directly.
  EXPECT_EQ(tela.edCampo(QStringLiteral("PATH_ARQUIVO_EXEC_UG"))->text(),
            QDir::toNativeSeparators(QStringLiteral("/srv/mavik/pad")) + QDir::separator());
  tela.escolherPasta = [](QWidget*, const QString&) { return QStringLiteral("/srv/mavik/mgs"); };
  tela.btnPastaMGS()->click();
  capturar(tela, QStringLiteral("parametros"));
  tela.btnConfirmar()->click();
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Configuração salva com sucesso."));
  // Compared with the field instead of a literal path, so the check holds whatever separator the
  // platform uses.
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT PATH_ARQUIVO_EXEC_UG FROM MAVIK_PARAM WHERE TIPO = 'C'"))
                .toString(),
            tela.edCampo(QStringLiteral("PATH_ARQUIVO_EXEC_UG"))->text());
  // A field that was not touched must come through the save with the value it was loaded with.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT LICANO FROM MAVIK_PARAM WHERE TIPO = 'C'")).toString(),
            QStringLiteral("2025"));

  // An entity row: only the contract setting.
  tela.cbLinha()->setCurrentIndex(1);
  EXPECT_FALSE(tela.painelGeral()->isVisible());
  EXPECT_TRUE(tela.cbCampo(QStringLiteral("CONTRATO_PAD"))->isVisible());
  tela.cbCampo(QStringLiteral("CONTRATO_PAD"))->setCurrentText(QStringLiteral("N"));
  tela.btnConfirmar()->click();
  // The entity's setting is kept in a row of its own, TIPO 'E' with its EMPRESA, apart from the
  // consolidated row.
  EXPECT_EQ(
      conexao()
          .valor(QStringLiteral("SELECT CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = 'E' AND EMPRESA = 1"))
          .toString(),
      QStringLiteral("N"));
  // Going back to the consolidated line must show C again: the N saved for the entity must neither
  // overwrite that row nor stay in the combo box.
  tela.cbLinha()->setCurrentIndex(0);
  EXPECT_TRUE(tela.painelGeral()->isVisible());
  EXPECT_EQ(tela.cbCampo(QStringLiteral("CONTRATO_PAD"))->currentText(), QStringLiteral("C"));
  // The earlier confirmations left the screen open, so the result comes from this button:
  // Rejected, although both saves remain in the database.
  tela.btnCancelar()->click();
  EXPECT_EQ(tela.result(), QDialog::Rejected);
}
