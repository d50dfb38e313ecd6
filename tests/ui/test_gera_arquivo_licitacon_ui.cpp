/*
 * Opens the LicitaCon generation screen from the main window's button and drives it by its widgets
 * against a test database, checking the pane, messages, files and buttons afterwards. Each screen
 * test builds an Ambiente, stops if the screen did not open, fills in the choices and clicks. The
 * assertions straight after a click rely on it returning only when the run is over, although the
 * run works on another thread. Hooks set before the click look at the screen while the run is
 * under way, and the table of reference dates needs no screen at all.
 */
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/UsuarioSuite.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "pad/TdmPAD.h"
#include "support/AmbienteTelaPAD.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/LinhasConsulta.h"
#include "support/MunicipioTeste.h"
#include "ui/CampoEntidade.h"
#include "ui/FrmPrincipalRS.h"
#include "ui/TfrmGeraArquivoTXTLicitaCon.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// The recorded port, letting a test look at the screen when a question comes.
class InteracaoComPergunta : public InteracaoGravada {
 public:
  // Runs the hook before handing the message to the recording base class, so a test sees the
  // screen as it was when the question arrived, before an answer goes back.
  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    // Messages with just an Ok button are not questions and skip the hook. The second condition
    // matters because calling an empty std::function throws.
    if (botoes != Botoes::Ok && aoPerguntar) aoPerguntar();
    return InteracaoGravada::mensagem(texto, titulo, tipo, botoes);
  }
  // Left empty by tests that don't need it; whatever it captures by reference must live until the
  // click that triggers it has returned.
  std::function<void()> aoPerguntar;
};

// The application on the test municipality with the LicitaCon fixture; the screen is
// opened from its button of the main window.
struct Ambiente {
  // The order matters: the script needs the context's connection, the window is built on the
  // context, and the fixture and user are in place before the button opens the screen.
  Ambiente() {
    registrarTdmPAD();
    QDir().mkpath(municipio.pasta() + QStringLiteral("/bin"));  // the program's folder gets the empty log
    contexto = std::make_unique<ContextoAplicacao>(
        std::make_unique<ConfiguracaoKlov>(municipio.configuracao()), Credenciais::doAmbiente());
    executarScript(contexto->dm().Conexao(), teste::lerFixture(QStringLiteral("licitacon_base.sql")), {});
    definirUsuarioSuite(
        {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("2")});
    janela = std::make_unique<TFrmPrincipalRS>(*contexto);
    janela->resize(1366, 768);
    janela->show();
    janela->botao(QStringLiteral("GerarLicitacon"))->click();
    const auto filhas = janela->mdi()->subWindowList();
    // Stays null when no child window opened or it holds another type of widget, which is why the
    // tests assert on it before touching the screen.
    tela = filhas.isEmpty() ? nullptr : qobject_cast<TfrmGeraArquivoTXTLicitaCon*>(filhas.first()->widget());
  }
  // Only composes the path inside the temporary folder; nothing is created here.
  QString pasta() const { return saida.filePath(QStringLiteral("LicitaCon")); }
  // Fills in a complete set of choices: by entity, output folder inside the temporary one, and a
  // date within exercise 2025. An empty code leaves no entity chosen.
  void escolherEntidade(const QString& codigo) {
    // Index 0 is the entity panel and 1 the group panel, so this also undoes an earlier choice of
    // group.
    tela->cbGerarPor()->setCurrentIndex(0);
    tela->campoEntidade()->caixa()->setText(codigo);
    tela->edCaminho()->setText(pasta() + QLatin1Char('/'));
    tela->editfim()->setDate(QDate(2025, 6, 30));
  }

  // Members are destroyed in reverse order: the window goes before the context it refers to, and
  // the recorded port and temporary folder outlast both.
  InteracaoComPergunta interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  std::unique_ptr<ContextoAplicacao> contexto;
  std::unique_ptr<TFrmPrincipalRS> janela;
  // Not owned: the widget belongs to its child window and goes away with the main window.
  TfrmGeraArquivoTXTLicitaCon* tela = nullptr;
};

}  // namespace

TEST(TfrmGeraArquivoTXTLicitaCon, AbreDoBotaoComTituloEBotoes) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  EXPECT_EQ(a.tela->findChild<QWidget*>(QStringLiteral("lblTitulo"))->property("text").toString(),
            QStringLiteral("L I C I T A C O N .::: 2025 :::. "));
  // The end of the exercise's last closed month, not today; a date outside the exercise is
  // pointed out beside the field.
  EXPECT_EQ(a.tela->editfim()->date(), dataReferenciaPadrao(QDate::currentDate(), 2025));
  EXPECT_FALSE(a.tela->avisoData()->isVisibleTo(a.tela));
  // The first date tried beyond exercise 2025; going back to November 2025 below must hide the
  // warning again.
  a.tela->editfim()->setDate(QDate(2026, 1, 15));
  EXPECT_TRUE(a.tela->avisoData()->isVisibleTo(a.tela));
  EXPECT_EQ(a.tela->avisoData()->text(), QStringLiteral("Data fora do exercício 2025."));
  // Setting this variable to a file name saves a picture of the window; without it the test does
  // nothing extra.
  if (const QByteArray captura = qgetenv("MAVIK_CAPTURA_LICITACON_DATA"); !captura.isEmpty())
    a.janela->grab().save(QString::fromLocal8Bit(captura));
  a.tela->editfim()->setDate(QDate(2025, 11, 30));
  EXPECT_FALSE(a.tela->avisoData()->isVisibleTo(a.tela));
  EXPECT_FALSE(a.tela->btnImprimir()->isVisibleTo(a.tela));
  EXPECT_FALSE(a.tela->mErro()->isVisibleTo(a.tela));
  EXPECT_TRUE(a.tela->btnLiberar()->isEnabled());
  EXPECT_EQ(a.tela->btnVerificar()->text(), QStringLiteral("Verificar Inconsistências"));
  // Only the chosen panel is shown.
  EXPECT_TRUE(a.tela->campoEntidade()->isVisibleTo(a.tela));
  EXPECT_FALSE(a.tela->campoGrupo()->isVisibleTo(a.tela));
  a.tela->cbGerarPor()->setCurrentIndex(1);
  EXPECT_FALSE(a.tela->campoEntidade()->isVisibleTo(a.tela));
  EXPECT_TRUE(a.tela->campoGrupo()->isVisibleTo(a.tela));
}

TEST(TfrmGeraArquivoTXTLicitaCon, VerificarMostraOPainelEImprime) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  a.escolherEntidade(QStringLiteral("1"));
  a.tela->btnVerificar()->click();
  EXPECT_TRUE(a.tela->mErro()->isVisibleTo(a.tela));
  EXPECT_TRUE(a.tela->editfim()->isVisibleTo(a.tela));
  const QStringList painel = a.tela->mErro()->toPlainText().split(QLatin1Char('\n'));
  // An assertion that stops the test, since the indexes below need the lines to exist. split()
  // keeps empty parts, so blank lines count towards the 30.
  ASSERT_EQ(painel.size(), 30);
  EXPECT_EQ(painel.at(1), QStringLiteral("Erro: Eventos da Licitação sem Anexos Informado."));
  EXPECT_EQ(painel.at(7), QStringLiteral("Tipo: CONTRATO "));
  EXPECT_TRUE(a.tela->btnImprimir()->isVisibleTo(a.tela));
  // Checking alone writes no file; the list is also empty when the folder was never created.
  EXPECT_TRUE(QDir(a.pasta()).entryList(QDir::Files).isEmpty());

  // The printed list: the pane on A4 pages with the header.
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(a.saida.filePath(QStringLiteral("erros.pdf")));
  a.tela->desenharErros(&impressora);
  QFile pdf(impressora.outputFileName());
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

  if (const QByteArray captura = qgetenv("MAVIK_CAPTURA_LICITACON"); !captura.isEmpty())
    a.janela->grab().save(QString::fromLocal8Bit(captura));
}

TEST(TfrmGeraArquivoTXTLicitaCon, GrupoSemMembrosRecusadoEGerarDesligaOBotao) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  a.escolherEntidade(QString());
  // Must come after escolherEntidade(), which puts the choice back to index 0.
  a.tela->cbGerarPor()->setCurrentIndex(1);
  a.tela->campoGrupo()->caixa()->setText(QStringLiteral("2"));
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::RecusadoValidacao);
  EXPECT_EQ(a.tela->mErro()->toPlainText(),
            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!\n"));
  // A refused run leaves the button usable for another try, while the run below, which gets as far
  // as writing files, turns it off even though it ends with errors.
  EXPECT_TRUE(a.tela->btnGerar()->isEnabled());

  a.escolherEntidade(QStringLiteral("1"));
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::ComErros);
  EXPECT_FALSE(a.tela->btnGerar()->isEnabled());
  EXPECT_TRUE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("MEMCOMISSAO.TXT"))));
  EXPECT_TRUE(
      a.tela->mErro()->toPlainText().contains(QStringLiteral("Erro: Comissão sem Documento informado.")));
}

// The reference date offered: the last day of the last month of the exercise already over.
TEST(TfrmGeraArquivoTXTLicitaCon, DataPadraoNoUltimoMesEncerrado) {
  struct Caso {
    QDate hoje;
    int exercicio;
    QDate esperada;
  };
  // For example, 15 March 2025 gives 28 February, and 1 March 2024 gives the 29th of a leap year.
  // On 31 December 2025 that month is not over yet, so the answer is 30 November.
  for (const Caso& c :
       {Caso{QDate(2026, 12, 18), 2025, QDate(2025, 12, 31)},
        Caso{QDate(2026, 1, 2), 2025, QDate(2025, 12, 31)},
        Caso{QDate(2025, 3, 15), 2025, QDate(2025, 2, 28)}, Caso{QDate(2024, 3, 1), 2024, QDate(2024, 2, 29)},
        Caso{QDate(2025, 12, 31), 2025, QDate(2025, 11, 30)},
        // No month closed yet in the exercise: today itself.
        Caso{QDate(2025, 1, 20), 2025, QDate(2025, 1, 20)},
        // The next exercise opened early: the end of its first month.
        Caso{QDate(2024, 12, 20), 2025, QDate(2025, 1, 31)}}) {
    SCOPED_TRACE(c.hoje.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(dataReferenciaPadrao(c.hoje, c.exercicio), c.esperada);
  }
}

// The run works on a thread of its own: the screen is locked but for Cancel, the problems
// are in the pane before the question (Não by default), and the end says where the files
// went, how many, and what was marked as sent.
TEST(TfrmGeraArquivoTXTLicitaCon, GeracaoNoSegundoPlanoMostraProblemasAntesDaPergunta) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  a.escolherEntidade(QStringLiteral("1"));
  QString painelNaPergunta;
  bool painelVisivel = false;
  // Copies the pane at the moment of the question; reading it after the click could not show that
  // the problems came first.
  a.interacao.aoPerguntar = [&] {
    painelVisivel = a.tela->mErro()->isVisibleTo(a.tela);
    painelNaPergunta = a.tela->mErro()->toPlainText();
    if (const QByteArray captura = qgetenv("MAVIK_CAPTURA_LICITACON_PERGUNTA"); !captura.isEmpty())
      a.janela->grab().save(QString::fromLocal8Bit(captura));
  };
  QSet<QThread*> threads;
  // Each flag starts opposite to the expected value, so the test fails if the hook never reaches
  // ITEM.TXT.
  bool cancelarHabilitado = false, gerarHabilitado = true, verificarHabilitado = true;
  a.tela->dmLicitacon().aoIniciarArquivo = [&](const QString& arquivo) {
    // Called on the run's thread; the set is read only after the click has returned. One entry at
    // the end means that one thread started all the files.
    threads.insert(QThread::currentThread());
    if (arquivo != u"ITEM.TXT") return;
    // Widgets may be used only on the GUI thread, so the reading is handed over to it.
    teste::naThreadDaTela([&] {
      cancelarHabilitado = a.tela->btnCancelar()->isEnabled();
      gerarHabilitado = a.tela->btnGerar()->isEnabled();
      verificarHabilitado = a.tela->btnVerificar()->isEnabled();
    });
  };
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::ComErros);
  EXPECT_EQ(threads.size(), 1);
  EXPECT_FALSE(threads.contains(QThread::currentThread()));
  EXPECT_TRUE(cancelarHabilitado);
  EXPECT_FALSE(gerarHabilitado);
  EXPECT_FALSE(verificarHabilitado);
  EXPECT_TRUE(painelVisivel);
  EXPECT_TRUE(painelNaPergunta.contains(QStringLiteral("Erro: Eventos da Licitação sem Anexos Informado.")));
  // At least the question and the closing message, which are read below as the first and the last.
  ASSERT_GE(a.interacao.mensagens.size(), 2);
  EXPECT_EQ(a.interacao.mensagens[0].botoes, Botoes::NaoSim);
  const QString fim = a.interacao.mensagens.last().texto;
  EXPECT_TRUE(fim.contains(QStringLiteral("Arquivos gravados em: ") + QDir::toNativeSeparators(a.pasta()) +
                           QStringLiteral("\r22 arquivo(s) e 4 documento(s) anexo(s).")))
      << fim.toStdString();
  EXPECT_TRUE(
      fim.contains(QStringLiteral("Marcados como enviados ao TCE: 1 licitação(ões) e 0 contrato(s).")));
  // The overall bar went through the 22 files; the choices are usable again.
  EXPECT_EQ(a.tela->findChild<QProgressBar*>(QStringLiteral("barraGeral"))->value(), 22);
  EXPECT_TRUE(a.tela->btnVerificar()->isEnabled());
  EXPECT_TRUE(a.tela->edCaminho()->isEnabled());

  if (const QByteArray captura = qgetenv("MAVIK_CAPTURA_LICITACON_FIM"); !captura.isEmpty())
    a.janela->grab().save(QString::fromLocal8Bit(captura));
}

// The screen's Cancel, pressed while ITEM.TXT is written, stops the run after that file:
// no later file, nothing marked as sent.
TEST(TfrmGeraArquivoTXTLicitaCon, CancelarNoSegundoPlanoParaDepoisDoArquivo) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  a.escolherEntidade(QStringLiteral("1"));
  a.tela->dmLicitacon().aoIniciarArquivo = [&](const QString& arquivo) {
    // The hook fires as the file starts, on the run's thread, so the click is passed to the GUI
    // thread. ITEM.TXT is still completed, and PROPOSTA.TXT shows that the run went no further.
    if (arquivo == u"ITEM.TXT") teste::naThreadDaTela([&] { a.tela->btnCancelar()->click(); });
  };
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::Cancelado);
  EXPECT_TRUE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("ITEM.TXT"))));
  EXPECT_FALSE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("PROPOSTA.TXT"))));
  EXPECT_EQ(a.interacao.mensagens.last().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
  // The expected count is 1 rather than 0, so this check depends on the fixture already holding
  // one bid marked as sent; changing that in the script changes this number.
  EXPECT_EQ(
      teste::linhasDaConsulta(a.contexto->dm().Conexao(),
                              QStringLiteral("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S'")),
      QStringList{QStringLiteral("1")});
}
