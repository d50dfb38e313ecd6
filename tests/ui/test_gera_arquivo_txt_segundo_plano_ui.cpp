// The PAD screen while its run works on a thread of its own: the GUI thread keeps running
// during a query that takes long, questions reach the person, the wait window's Cancel
// stops the run, and the screen is locked until the run ends.
#include "app/ContextoAplicacao.h"
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/Mensagens.h"
#include "app/UsuarioSuite.h"
#include "app/erros/Erros.h"
#include "pad/ArquivoPAD.h"
#include "support/AmbienteTelaPAD.h"
#include "ui/CampoEntidade.h"
#include "ui/FrmPrincipalRS.h"
#include "ui/InteracaoQt.h"
#include "ui/TfrmAguardeVista.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <array>
#include <atomic>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::AmbienteTelaPAD;

namespace {

// The slow query: an update of a row that the test holds locked from the screen's own
// attachment. It cannot end before the GUI thread lets the row go, so whatever the GUI
// thread does meanwhile happens while the run's query is in the database.
const QString kCriarTabelaEspera = QStringLiteral("CREATE TABLE ESPERA_GERACAO (ID INTEGER NOT NULL)");
const QString kLinhaEspera = QStringLiteral("INSERT INTO ESPERA_GERACAO (ID) VALUES (1)");
const QString kConsultaLenta = QStringLiteral("UPDATE ESPERA_GERACAO SET ID = ID WHERE ID = 1");

void prepararEspera(ConexaoFB& conexao) {
  conexao.executar(kCriarTabelaEspera);
  conexao.executar(kLinhaEspera);
  conexao.iniciarTransacao();
  conexao.executar(kConsultaLenta);  // the row stays locked until desfazer()
}

std::atomic<int> tiques{0};                // the GUI thread's timer
std::atomic<bool> naConsultaLenta{false};  // the run has sent the slow query
int tiquesAntesDaConsulta = 0;
int tiquesDepoisDaConsulta = 0;
QThread* threadDoEscritor = nullptr;
Resposta respostaDoEscritor = Resposta::Ok;

void escreverAAA(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("AAA"));
  a.gravar(QStringLiteral("A1"));
  a.fechar();
}
// One record, the slow query, then a question to the person; the file is completed.
void escreverLento(ExecucaoPAD& e) {
  threadDoEscritor = QThread::currentThread();
  ArquivoPAD a(e.ctx, QStringLiteral("LENTO"));
  a.gravar(QStringLiteral("L1"));
  tiquesAntesDaConsulta = tiques.load();
  naConsultaLenta = true;
  e.conexao.executar(kConsultaLenta);
  tiquesDepoisDaConsulta = tiques.load();
  respostaDoEscritor = Pergunta(QStringLiteral("Continuar a geração?"));
  a.fechar();
}
// A database error in the middle of the file.
void escreverComErroDeBanco(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("FALHA"));
  a.gravar(QStringLiteral("F1"));
  e.conexao.executar(QStringLiteral("SELECT X FROM TABELA_QUE_NAO_EXISTE"));
  a.fechar();
}
void escreverCCC(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("CCC"));
  a.fechar();
}

// The recorded port, noting the thread each message was shown on.
class InteracaoGravadaComThread : public teste::InteracaoGravada {
 public:
  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    threads << QThread::currentThread();
    return InteracaoGravada::mensagem(texto, titulo, tipo, botoes);
  }
  QList<QThread*> threads;
};

// Closes every message box as soon as it shows, keeping its text.
QTimer* fecharMensagens(QStringList& vistas) {
  auto* relogio = new QTimer;
  relogio->setInterval(5);
  QObject::connect(relogio, &QTimer::timeout, [&vistas] {
    if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      vistas << caixa->text();
      caixa->accept();
    }
  });
  relogio->start();
  return relogio;
}

// A successful run ends with the summary window; this closes it when it shows and counts
// how many times it did.
struct FechaConclusao {
  int vezes = 0;
  QTimer relogio;
  FechaConclusao() {
    relogio.setInterval(5);
    QObject::connect(&relogio, &QTimer::timeout, [this] {
      auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialogo || dialogo->objectName() != QStringLiteral("dlgConclusaoPAD")) return;
      ++vezes;
      dialogo->accept();
    });
    relogio.start();
  }
};

void escolherEntidadeEMes(TfrmGeraArquivoTXT& tela) {
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(2);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
}

}  // namespace

// While the run's query waits in the database the GUI thread's timer keeps firing, the
// screen takes no choices (only Cancel), it does not close, and the run's question is
// answered through the port on the GUI thread.
TEST(TfrmGeraArquivoTXTSegundoPlano, TelaRespondeDuranteConsultaLenta) {
  AmbienteTelaPAD a;
  a.configurarPastas();
  InteracaoGravadaComThread porta;  // over the environment's port while it lives
  porta.respostas = {Resposta::Nao};
  prepararEspera(a.dm.Conexao());
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 2> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"LENTO", CondicaoArquivoPAD::Sempre, escreverLento}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  escolherEntidadeEMes(tela);
  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };

  tiques = 0;
  naConsultaLenta = false;
  int tiquesNaConsulta = 0;
  bool fechou = true;
  bool verificado = false;
  QTimer relogio;
  relogio.setInterval(2);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    ++tiques;
    if (!naConsultaLenta || verificado) return;
    // A few ticks with the query in the database, then the screen as it is now.
    if (++tiquesNaConsulta < 5) return;
    verificado = true;
    EXPECT_TRUE(tela.executando());
    EXPECT_FALSE(tela.btnGerar()->isEnabled());
    EXPECT_TRUE(tela.btnCancelar()->isEnabled());
    EXPECT_FALSE(tela.cbMes()->isEnabled());
    EXPECT_FALSE(tela.campoEntidade()->isEnabled());
    EXPECT_FALSE(tela.edtPastaAnterior()->isEnabled());
    EXPECT_FALSE(tela.listaArquivos()->isEnabled());
    EXPECT_FALSE(tela.abas()->tabBar()->isEnabled());
    EXPECT_TRUE(tela.barraParte()->isEnabled());
    fechou = tela.close();
    a.dm.Conexao().desfazer();  // lets the query end
  });
  relogio.start();
  FechaConclusao conclusao;
  tela.btnGerar()->click();
  relogio.stop();

  EXPECT_TRUE(verificado);
  EXPECT_FALSE(fechou);
  EXPECT_EQ(conclusao.vezes, 1);
  // The timer fired while the query was waiting: the GUI thread was free.
  EXPECT_GE(tiquesDepoisDaConsulta - tiquesAntesDaConsulta, 5);
  EXPECT_NE(threadDoEscritor, nullptr);
  EXPECT_NE(threadDoEscritor, QCoreApplication::instance()->thread());

  // The question reached the recorded port on the GUI thread; its answer reached the run.
  EXPECT_EQ(respostaDoEscritor, Resposta::Nao);
  ASSERT_EQ(porta.mensagens.size(), 2);
  EXPECT_EQ(porta.mensagens[0].texto, QStringLiteral("Continuar a geração?"));
  EXPECT_EQ(porta.mensagens[0].botoes, Botoes::SimNao);
  EXPECT_TRUE(porta.mensagens[1].texto.startsWith(QStringLiteral("Arquivos Gerados Com Sucesso!")));
  for (QThread* t : porta.threads) EXPECT_EQ(t, QCoreApplication::instance()->thread());

  // Both files written; the screen is usable again and the module ends.
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Sucesso);
  const QString pasta = a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1/"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("AAA.TXT")));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("LENTO.TXT")));
  EXPECT_FALSE(tela.executando());
  EXPECT_TRUE(tela.cbMes()->isEnabled());
  EXPECT_TRUE(tela.listaArquivos()->isEnabled());
  EXPECT_TRUE(tela.abas()->tabBar()->isEnabled());
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  EXPECT_EQ(encerrou, 1);
}

// The desktop port: the wait window is up, showing the file being built, while the query
// waits; its own Cancel stops the run after that file, and the cancel message lists the
// files this run wrote (the next one is not written).
TEST(TfrmGeraArquivoTXTSegundoPlano, CancelarDaJanelaAguardePara) {
  AmbienteTelaPAD a;
  a.configurarPastas();
  InteracaoQt qt;
  prepararEspera(a.dm.Conexao());
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"LENTO", CondicaoArquivoPAD::Sempre, escreverLento},
                                              {"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  escolherEntidadeEMes(tela);
  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };
  // MAVIK_CAPTURA_PAD=FOLDER keeps an image of the screen with the wait window mid-run
  // (the whole screen under a virtual X server).
  const QString captura = qEnvironmentVariable("MAVIK_CAPTURA_PAD");
  if (!captura.isEmpty()) {
    tela.show();
    tela.setGeometry(0, 30, 1366, 768 - 40 - 30);
  }

  naConsultaLenta = false;
  QString mensagemNaJanela;
  bool cancelou = false;
  QTimer relogio;
  relogio.setInterval(2);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    TfrmAguardeVista* janela = qt.janelaAguarde();
    if (cancelou || !naConsultaLenta || !janela ||
        !janela->mensagem().startsWith(QStringLiteral("Gerando arquivo: LENTO.TXT")))
      return;
    cancelou = true;
    mensagemNaJanela = janela->mensagem();
    EXPECT_TRUE(janela->isVisible());
    if (!captura.isEmpty()) {
      janela->move(tela.geometry().center() - janela->rect().center());
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
      if (imagem.isNull()) imagem = janela->grab();
      imagem.save(captura + QStringLiteral("/janela_aguarde_durante_consulta.png"));
    }
    janela->btnCancelar()->click();
    a.dm.Conexao().desfazer();  // lets the query end
  });
  QStringList vistas;
  QTimer* fechador = fecharMensagens(vistas);
  relogio.start();
  tela.btnGerar()->click();
  relogio.stop();
  delete fechador;

  EXPECT_TRUE(cancelou);
  EXPECT_EQ(mensagemNaJanela, QStringLiteral("Gerando arquivo: LENTO.TXT..."));
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Cancelado);
  EXPECT_EQ(encerrou, 1);
  EXPECT_EQ(qt.janelaAguarde(), nullptr);
  // The run's question was shown too, before the cancel message.
  const QString pasta = a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1"));
  EXPECT_EQ(
      vistas,
      (QStringList{QStringLiteral("Continuar a geração?"),
                   QStringLiteral("Operação Cancelada pelo Usuário!\n\nArquivos gravados nesta geração em ") +
                       QDir::toNativeSeparators(pasta) + QStringLiteral(":\nAAA.TXT, LENTO.TXT")}));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/AAA.TXT")));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/LENTO.TXT")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/CCC.TXT")));
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  tela.hide();
}

// In the main window: while the run's query waits, no other screen opens (the person is
// told why), neither the screen nor the main window closes, and the run ends normally.
TEST(TfrmGeraArquivoTXTSegundoPlano, JanelaPrincipalAguardaAExecucao) {
  teste::InteracaoGravada interacao;
  teste::MunicipioTeste municipio;
  QTemporaryDir saida;
  registrarTdmPAD();
  ContextoAplicacao contexto(std::make_unique<ConfiguracaoKlov>(municipio.configuracao()),
                             Credenciais::doAmbiente());
  definirUsuarioSuite(
      {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1")});
  contexto.dm().Conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CONTRATO_PAD, PATH_ARQUIVO_EXEC_UG, "
                     "PATH_ARQUIVO_MGS_UG) VALUES (NULL, 'C', 'C', ?, ?)"),
      {saida.filePath(QStringLiteral("PAD")), saida.filePath(QStringLiteral("MGS"))});
  auto* pad = contexto.moduloComo<TdmPAD>(Modulo::PAD);
  ASSERT_NE(pad, nullptr);
  pad->pastaExecutavel = saida.path();
  pad->pastaAtual = saida.path();
  prepararEspera(contexto.dm().Conexao());

  TFrmPrincipalRS janela(contexto);
  janela.show();
  janela.setGeometry(0, 0, 1366, 768 - 40);
  janela.botao(QStringLiteral("GerarSiapc"))->click();
  ASSERT_EQ(janela.mdi()->subWindowList().size(), 1);
  auto* tela = qobject_cast<TfrmGeraArquivoTXT*>(janela.mdi()->subWindowList().first()->widget());
  ASSERT_NE(tela, nullptr);
  const std::array<ArquivoDaLista, 2> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"LENTO", CondicaoArquivoPAD::Sempre, escreverLento}}};
  tela->definirTabela(tabela);
  tela->marcarTodos()->setChecked(true);
  escolherEntidadeEMes(*tela);
  int encerrou = 0;
  tela->aoEncerrar = [&encerrou] { ++encerrou; };
  interacao.mensagens.clear();

  naConsultaLenta = false;
  bool verificado = false;
  bool principalFechou = true;
  qsizetype telasAbertas = 0;
  QStringList avisos;
  QTimer relogio;
  relogio.setInterval(2);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (verificado || !naConsultaLenta) return;
    verificado = true;
    // MAVIK_CAPTURA_PAD=FOLDER keeps an image of the main window mid-run (the whole
    // screen under a virtual X server).
    if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty()) {
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
      if (imagem.isNull()) imagem = janela.grab();
      imagem.save(pasta + QStringLiteral("/principal_durante_execucao.png"));
    }
    janela.botao(QStringLiteral("GerarLicitacon"))->click();
    janela.botao(QStringLiteral("ArqSuplementares"))->click();
    janela.botao(QStringLiteral("Sair"))->click();
    principalFechou = janela.close();
    telasAbertas = janela.mdi()->subWindowList().size();
    for (const auto& m : interacao.mensagens) avisos << m.texto;
    contexto.dm().Conexao().desfazer();  // lets the query end
  });
  relogio.start();
  FechaConclusao conclusao;
  tela->btnGerar()->click();
  relogio.stop();

  EXPECT_TRUE(verificado);
  EXPECT_FALSE(principalFechou);
  EXPECT_EQ(conclusao.vezes, 1);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(telasAbertas, 1);
  const QString aviso =
      QStringLiteral("Aguarde o término da geração em andamento (ou cancele-a) para abrir outra tela.");
  EXPECT_EQ(avisos, (QStringList{aviso, aviso}));
  EXPECT_EQ(tela->ultimoResultado(), ResultadoPAD::Sucesso);
  EXPECT_EQ(encerrou, 1);
  // Once the run is over the main window closes as before.
  EXPECT_TRUE(janela.close());
}

// A database error on the run's thread reaches the screen's caller (the application's
// error handler) as itself: the file being built is not put in place, no end message
// calls the run a success, and the screen is usable again.
TEST(TfrmGeraArquivoTXTSegundoPlano, ErroDoBancoNaThreadDaExecucaoChegaATela) {
  AmbienteTelaPAD a;
  a.configurarPastas();
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"FALHA", CondicaoArquivoPAD::Sempre, escreverComErroDeBanco},
                                              {"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  escolherEntidadeEMes(tela);
  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };
  a.interacao.mensagens.clear();

  EXPECT_THROW(tela.gerarArquivos(), ErroBanco);

  const QString pasta = a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1/"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("AAA.TXT")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("FALHA.TXT")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("CCC.TXT")));
  EXPECT_TRUE(a.interacao.mensagens.isEmpty());
  EXPECT_EQ(encerrou, 0);
  EXPECT_FALSE(tela.executando());
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  EXPECT_TRUE(tela.cbMes()->isEnabled());
  EXPECT_TRUE(tela.abas()->tabBar()->isEnabled());
  EXPECT_EQ(tela.barraTotal()->value(), 0);
  EXPECT_TRUE(tela.rotuloStatus()->text().isEmpty());
  EXPECT_FALSE(ExecucaoEmSegundoPlano::emAndamento());
}
