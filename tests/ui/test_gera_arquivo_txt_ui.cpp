#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/ArquivoIni.h"
#include "pad/ArquivoPAD.h"
#include "pad/ConclusaoPAD.h"
#include "pad/TdmPAD.h"
#include "support/AmbienteTelaPAD.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"
#include "ui/CampoEntidade.h"
#include "ui/PainelConclusaoPAD.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <map>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

using Ambiente = teste::AmbienteTelaPAD;
using teste::naThreadDaTela;

QStringList textos(const QList<teste::MensagemGravada>& mensagens) {
  QStringList t;
  for (const auto& m : mensagens) t << m.texto;
  return t;
}

TfrmGeraArquivoTXT* telaDoTeste = nullptr;

void escreverAAA(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("AAA"));
  a.gravar(QStringLiteral("A1"));
  a.fechar();
}
// The person presses Cancel while this file is being built.
void escreverBBBCancelando(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("BBB"));
  a.gravar(QStringLiteral("B1"));
  naThreadDaTela([] {
    EXPECT_FALSE(telaDoTeste->btnGerar()->isEnabled());
    telaDoTeste->btnCancelar()->click();
  });
  a.fechar();
}
void escreverCCC(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("CCC"));
  a.fechar();
}
// 600 records and one error. Halfway the file bar is busy (no maximum) and the label
// counts the records told so far (every 256).
QStringList statusDuranteArquivo;
void escreverDDDComErro(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("DDD"));
  for (int i = 1; i <= 600; ++i) {
    a.gravar(QStringLiteral("D%1").arg(i));
    if (i == 300) {
      naThreadDaTela([] {
        EXPECT_EQ(telaDoTeste->barraParte()->maximum(), 0);
        statusDuranteArquivo << telaDoTeste->rotuloStatus()->text();
      });
    }
  }
  e.erros.RegistraErro(QStringLiteral("1"), QStringLiteral("DDD"), QStringLiteral("Registro 7"),
                       QStringLiteral("Valor negativo"), QStringLiteral("Corrija o valor"));
  a.fechar();
  naThreadDaTela([] {
    EXPECT_EQ(telaDoTeste->barraParte()->maximum(), 600);
    EXPECT_EQ(telaDoTeste->barraParte()->value(), 600);
    statusDuranteArquivo << telaDoTeste->rotuloStatus()->text();
  });
}
void escreverEEECancelando(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("EEE"));
  naThreadDaTela([] { telaDoTeste->btnCancelar()->click(); });
  a.fechar();
}

// Files the Conferência knows: one organ, and a journal of two postings of 1 234 567,89
// (a debit and a credit) whose writer records an error.
void escreverORGAO(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("ORGAO"));
  a.gravar(QStringLiteral("202501") + QStringLiteral("CAMARA MUNICIPAL").leftJustified(80));
  a.fechar();
}
QString lancamento(char lado) {
  return QStringLiteral("1110000000000").rightJustified(20, u'0') + QStringLiteral("0001") +
         QString(4, u'0') + QStringLiteral("000000000001") + QStringLiteral("000000000007") +
         QString(13, u'0') + QStringLiteral("31012025") +
         QStringLiteral("123456789").rightJustified(17, u'0') + QLatin1Char(lado) + QString(12, u'0') +
         QStringLiteral("LANCAMENTO").leftJustified(150) + QStringLiteral("01F") + QString(8, u'0') +
         QStringLiteral("1500") + QString(8, u'0');
}
void escreverTCE4111ComErro(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("TCE_4111"));
  a.gravar(lancamento('D'));
  a.gravar(lancamento('C'));
  e.erros.RegistraErro(QStringLiteral("TCE_01"), QStringLiteral("TCE_4111"), QStringLiteral("Conta 1"),
                       QStringLiteral("BLOCO Contábil não informado"), QStringLiteral("Gere o diário"));
  a.fechar();
}

// What the first modal dialog showed, and the names of every one: each is closed as
// soon as it is open, as long as the record lives.
struct DialogoVisto {
  QString nome;
  QString titulo;
  QString texto;
  QStringList nomes;
  QPointer<QTimer> relogio;
  ~DialogoVisto() { delete relogio; }
};
void fecharDialogoAoAbrir(DialogoVisto& visto) {
  visto.relogio = new QTimer;
  visto.relogio->setInterval(5);
  QObject::connect(visto.relogio, &QTimer::timeout, [&visto] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialogo) return;
    visto.nomes << dialogo->objectName();
    if (visto.nome.isEmpty()) {
      visto.nome = dialogo->objectName();
      visto.titulo = dialogo->windowTitle();
      if (auto* memo = dialogo->findChild<QPlainTextEdit*>()) visto.texto = memo->toPlainText();
    }
    // MAVIK_CAPTURA_PAD=FOLDER keeps an image of the window.
    if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty())
      dialogo->grab().save(pasta + QLatin1Char('/') + dialogo->objectName() + QStringLiteral(".png"));
    dialogo->accept();
  });
  visto.relogio->start();
}

}  // namespace

// Opening without a configured folder, then "Gerar Arquivos" with nothing ticked: the
// validation message and the "Erros" tab.
TEST(TfrmGeraArquivoTXT, ValidacaoMostraAbaErros) {
  Ambiente a;
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral(
                "Atenção.! Caminho padrão para geração dos arquivos, não foi definido \rAcesse "
                "Menu Principal\\Configuração\\Parâmetros")});
  EXPECT_EQ(tela.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text(),
            QStringLiteral("          S I A P C .::: 2025 :::. "));
  EXPECT_FALSE(tela.marcarTodos()->isChecked());
  EXPECT_FALSE(tela.abas()->isTabVisible(2));
  EXPECT_EQ(tela.abas()->tabText(2), QStringLiteral("Erros"));
  EXPECT_EQ(tela.barraTotal()->maximum(), 29);
  EXPECT_EQ(tela.barraParte()->maximum(), 29);

  // The 27 items in their order; those without a writer are shown disabled with the hint.
  ASSERT_EQ(tela.listaArquivos()->count(), 27);
  for (int i = 0; i < 27; ++i) {
    const ArquivoDaLista& item = arquivosPAD()[static_cast<size_t>(i)];
    const QListWidgetItem* li = tela.listaArquivos()->item(i);
    EXPECT_TRUE(li->text().startsWith(QString::fromLatin1(item.item)));
    EXPECT_EQ(bool(li->flags() & Qt::ItemIsEnabled), item.escritor != nullptr);
    if (!item.escritor) {
      EXPECT_EQ(li->toolTip(), dicaArquivoIndisponivel());
    }
  }

  tela.cbMes()->setCurrentIndex(1);
  EXPECT_EQ(tela.edtDe()->text(), QStringLiteral("01/02/2025"));
  EXPECT_EQ(tela.edtAte()->text(), QStringLiteral("28/02/2025"));
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  for (int i = 0; i < tela.listaArquivos()->count(); ++i)
    tela.listaArquivos()->item(i)->setCheckState(Qt::Unchecked);
  a.interacao.mensagens.clear();
  tela.btnGerar()->click();
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::RecusadoValidacao);
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Marque pelo menos um Arquivo para Gerar !")});
  EXPECT_TRUE(tela.abas()->isTabVisible(2));
  EXPECT_EQ(tela.abas()->currentIndex(), 2);
  EXPECT_EQ(tela.memoErros()->toPlainText(), QStringLiteral("Marque pelo menos um Arquivo para Gerar"));
  EXPECT_TRUE(tela.btnGerar()->isEnabled());

  // Without an entity typed: its message, and the screen stays where it was.
  tela.campoEntidade()->caixa()->clear();
  a.interacao.mensagens.clear();
  tela.btnGerar()->click();
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::RecusadoEscolha);
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QStringLiteral("Informe a Entidade Contábil!")});

  // It fits the work area of the main window on a 1366x768 screen with a taskbar (the
  // button bar, the title, the status bar and the window's own title taken away).
  EXPECT_LE(tela.minimumSizeHint().width(), 1100);
  EXPECT_LE(tela.minimumSizeHint().height(), 600);

  // MAVIK_CAPTURA_PAD=FOLDER keeps images of the tabs, to look at the layout.
  if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty()) {
    tela.resize(1100, 700);
    for (int aba : {0, 1, 2}) {
      tela.abas()->setCurrentIndex(aba);
      tela.grab().save(pasta + QStringLiteral("/tela_pad_aba%1.png").arg(aba));
    }
  }
}

// A run with writers of the test's own: Cancel during the second file completes it, the
// third is not written, the module ends and the choices are remembered.
TEST(TfrmGeraArquivoTXT, ExecucaoCanceladaEncerraOModulo) {
  Ambiente a;
  a.configurarPastas();
  {
    ArquivoIni ini(a.ini());
    ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("GERAPADPOR"), QStringLiteral("GRUPO DE ENTIDADE"));
    ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("CAMINHO_ANT"), QStringLiteral("C:\\TCE\\2024\\"));
    QDir().mkpath(a.saida.filePath(QStringLiteral("appdata")));
    ini.salvar();
  }
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  telaDoTeste = &tela;
  EXPECT_TRUE(a.interacao.mensagens.isEmpty());
  EXPECT_EQ(tela.cbGeraPadPor()->currentText(), QStringLiteral("GRUPO DE ENTIDADE"));
  EXPECT_EQ(tela.edtPastaAnterior()->text(), QStringLiteral("C:\\TCE\\2024\\"));
  EXPECT_TRUE(tela.campoGrupo()->isVisibleTo(&tela));
  EXPECT_FALSE(tela.campoEntidade()->isVisibleTo(&tela));
  tela.cbGeraPadPor()->setCurrentIndex(0);
  EXPECT_TRUE(tela.campoEntidade()->isVisibleTo(&tela));
  EXPECT_FALSE(tela.campoGrupo()->isVisibleTo(&tela));

  const std::array<ArquivoDaLista, 4> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"XXX", CondicaoArquivoPAD::Sempre, nullptr},
                                              {"BBB", CondicaoArquivoPAD::Sempre, escreverBBBCancelando},
                                              {"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  ASSERT_EQ(tela.listaArquivos()->count(), 4);
  EXPECT_EQ(tela.listaArquivos()->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(tela.listaArquivos()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(tela.listaArquivos()->item(1)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(tela.listaArquivos()->item(1)->toolTip(), dicaArquivoIndisponivel());
  tela.marcarTodos()->setChecked(false);
  EXPECT_EQ(tela.listaArquivos()->item(0)->checkState(), Qt::Unchecked);
  tela.marcarTodos()->setChecked(true);

  // CCC.TXT of an earlier run of the same month and entity is in the folder.
  const QString pasta = a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1/"));
  QDir().mkpath(pasta);
  {
    QFile antigo(pasta + QStringLiteral("CCC.TXT"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("ANTIGO");
  }

  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };
  tela.cbMes()->setCurrentIndex(2);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  tela.edtPastaAnterior()->setText(a.saida.path());
  tela.btnGerar()->click();
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Cancelado);
  EXPECT_EQ(encerrou, 1);
  // The message names this run's files and the older one beside them.
  EXPECT_EQ(
      textos(a.interacao.mensagens),
      QStringList{QStringLiteral("Operação Cancelada pelo Usuário!\r\rArquivos gravados nesta geração em ") +
                  QDir::toNativeSeparators(a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1"))) +
                  QStringLiteral(":\rAAA.TXT, BBB.TXT\r\rArquivos de gerações anteriores na mesma "
                                 "pasta, não substituídos:\rCCC.TXT")});
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("AAA.TXT")));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("BBB.TXT")));
  QFile ccc(pasta + QStringLiteral("CCC.TXT"));
  ASSERT_TRUE(ccc.open(QIODevice::ReadOnly));
  EXPECT_EQ(ccc.readAll(), QByteArray("ANTIGO"));
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  // The overall bar counts the three ticked files with a writer; the label says how it ended.
  EXPECT_EQ(tela.barraTotal()->maximum(), 3);
  EXPECT_EQ(tela.barraTotal()->value(), 2);
  EXPECT_EQ(tela.rotuloStatus()->text(),
            QStringLiteral("Geração cancelada pelo usuário: 2 arquivo(s) gravado(s)."));
  EXPECT_EQ(tela.edtSalvarEm()->text(), QDir::toNativeSeparators(a.saida.filePath(QStringLiteral("PAD"))));

  const ArquivoIni ini(a.ini());
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("GERAPADPOR")), QStringLiteral("ENTIDADE"));
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("CAMINHO_ANT")), a.saida.path());
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("ENTIDADEPAD")), QStringLiteral("1"));
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("MESPAD")), QStringLiteral("03"));
  telaDoTeste = nullptr;

  // Opened again: the last entity (with its name) and month come back.
  TfrmGeraArquivoTXT outra(a.pad, a.ini());
  EXPECT_EQ(outra.cbGeraPadPor()->currentText(), QStringLiteral("ENTIDADE"));
  EXPECT_EQ(outra.campoEntidade()->codigo(), QStringLiteral("1"));
  EXPECT_FALSE(outra.campoEntidade()->nome().isEmpty());
  EXPECT_EQ(outra.cbMes()->currentIndex(), 2);
  EXPECT_EQ(outra.edtAte()->text(), QStringLiteral("31/03/2025"));
}

// A run that records an error: the end message names the folder and the button that
// shows the "Erros" tab; the bars and the label show how the run went.
TEST(TfrmGeraArquivoTXT, ExecucaoComErrosVisualizarErros) {
  Ambiente a;
  a.configurarPastas();
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  telaDoTeste = &tela;
  statusDuranteArquivo.clear();
  const std::array<ArquivoDaLista, 2> tabela{{{"AAA", CondicaoArquivoPAD::Sempre, escreverAAA},
                                              {"DDD", CondicaoArquivoPAD::Sempre, escreverDDDComErro}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };
  EXPECT_FALSE(tela.btnVisualizarErros()->isEnabled());
  EXPECT_EQ(tela.btnVisualizarErros()->text(), QStringLiteral("Visualizar Erros"));
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  tela.btnGerar()->click();
  telaDoTeste = nullptr;

  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::ComErros);
  EXPECT_EQ(encerrou, 0);
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
                                       "\r\rArquivos gravados em: ") +
                        QDir::toNativeSeparators(a.saida.filePath(QStringLiteral("PAD/2025_MES_01/UG_1")))});
  EXPECT_EQ(statusDuranteArquivo, (QStringList{QStringLiteral("Gerando arquivo: DDD.TXT... 256 registros"),
                                               QStringLiteral("Gerando arquivo: DDD.TXT... 600 registros")}));
  EXPECT_EQ(tela.barraTotal()->maximum(), 2);
  EXPECT_EQ(tela.barraTotal()->value(), 2);
  EXPECT_EQ(tela.rotuloStatus()->text(), QStringLiteral("Geração concluída: 2 arquivo(s) gravado(s)."));

  // The "Erros" tab is shown; after looking elsewhere the button brings it back.
  EXPECT_EQ(tela.abas()->currentIndex(), 2);
  EXPECT_TRUE(tela.abas()->isTabVisible(2));
  EXPECT_EQ(tela.memoErros()->toPlainText(),
            QStringLiteral("TIPO: DDD\nID: Registro 7\nERRO: Valor negativo\nSOLUCAO: Corrija o valor\n "));
  EXPECT_TRUE(tela.btnVisualizarErros()->isEnabled());
  tela.abas()->setCurrentIndex(0);
  tela.btnVisualizarErros()->click();
  EXPECT_EQ(tela.abas()->currentIndex(), 2);

  // MAVIK_CAPTURA_PAD=FOLDER keeps the screen after the run: the whole 1366x768 screen
  // (under a virtual X server) with the window above a 40-pixel taskbar.
  if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty()) {
    tela.abas()->setCurrentIndex(0);
    tela.show();
    tela.setGeometry(0, 30, 1366, 768 - 40 - 30);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
    if (imagem.isNull()) imagem = tela.grab();
    imagem.save(pasta + QStringLiteral("/tela_pad_apos_execucao.png"));
  }
}

// Cancel after a file whose writer recorded an error: the errors are shown in a window
// before the module ends.
TEST(TfrmGeraArquivoTXT, CanceladaComErrosMostraErrosAntesDeEncerrar) {
  Ambiente a;
  a.configurarPastas();
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  telaDoTeste = &tela;
  statusDuranteArquivo.clear();
  const std::array<ArquivoDaLista, 3> tabela{{{"DDD", CondicaoArquivoPAD::Sempre, escreverDDDComErro},
                                              {"EEE", CondicaoArquivoPAD::Sempre, escreverEEECancelando},
                                              {"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  DialogoVisto visto;
  bool dialogoAntesDoFim = false;
  tela.aoEncerrar = [&] { dialogoAntesDoFim = !visto.nome.isEmpty(); };
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  fecharDialogoAoAbrir(visto);
  tela.btnGerar()->click();
  telaDoTeste = nullptr;

  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Cancelado);
  EXPECT_TRUE(dialogoAntesDoFim);
  EXPECT_EQ(visto.nome, QStringLiteral("dlgErrosCancelamento"));
  EXPECT_EQ(visto.titulo, QStringLiteral("Erros"));
  EXPECT_EQ(visto.texto,
            QStringLiteral("TIPO: DDD\nID: Registro 7\nERRO: Valor negativo\nSOLUCAO: Corrija o valor\n "));
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_TRUE(a.interacao.mensagens[0].texto.endsWith(QStringLiteral(":\rDDD.TXT, EEE.TXT")));
}

// A run whose only entries come from the pre-generation checks ends with success and the
// module ends, but only after the entries were shown, in the "Erros" tab and in the
// closing window.
TEST(TfrmGeraArquivoTXT, EntradasDasVerificacoesMostradasAntesDeEncerrar) {
  Ambiente a;
  a.configurarPastas();
  a.pad.ValidaInformacoes = [](ExecucaoPAD& e) {
    e.erros.RegistraErro(QStringLiteral("LIC_01"), QStringLiteral("LICITACAO"), QStringLiteral("Licitação 3"),
                         QStringLiteral("Sem fundamento legal"), QStringLiteral("Informe o fundamento"));
  };
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 1> tabela{{{"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  DialogoVisto visto;
  int encerrou = 0;
  bool dialogoAntesDoFim = false;
  tela.aoEncerrar = [&] {
    ++encerrou;
    dialogoAntesDoFim = !visto.nome.isEmpty();
  };
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  a.interacao.mensagens.clear();
  fecharDialogoAoAbrir(visto);
  tela.btnGerar()->click();

  const QString linhas = QStringLiteral(
      "TIPO: LICITACAO\nID: Licitação 3\nERRO: Sem fundamento legal\nSOLUCAO: Informe o fundamento\n ");
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Sucesso);
  EXPECT_EQ(encerrou, 1);
  EXPECT_TRUE(dialogoAntesDoFim);
  // One closing window: the summary, with the checks' entries in it.
  EXPECT_EQ(visto.nomes, QStringList{QStringLiteral("dlgConclusaoPAD")});
  EXPECT_EQ(visto.texto, linhas);
  ASSERT_NE(tela.painelConclusao()->conclusao(), nullptr);
  EXPECT_EQ(tela.painelConclusao()->memoOcorrencias()->toPlainText(), linhas);
  EXPECT_EQ(tela.memoErros()->toPlainText(), linhas);
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_TRUE(a.interacao.mensagens[0].texto.startsWith(QStringLiteral("Arquivos Gerados Com Sucesso!")));
}

// A validation that passes empties the "Erros" tab an earlier attempt filled.
TEST(TfrmGeraArquivoTXT, ValidacaoAprovadaLimpaAbaErros) {
  Ambiente a;
  a.configurarPastas();
  a.pad.ValidaInformacoes = nullptr;
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 1> tabela{{{"CCC", CondicaoArquivoPAD::Sempre, escreverCCC}}};
  tela.definirTabela(tabela);
  tela.aoEncerrar = [] {};
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  tela.marcarTodos()->setChecked(false);
  tela.btnGerar()->click();
  ASSERT_EQ(tela.ultimoResultado(), ResultadoPAD::RecusadoValidacao);
  ASSERT_EQ(tela.memoErros()->toPlainText(), QStringLiteral("Marque pelo menos um Arquivo para Gerar"));

  tela.marcarTodos()->setChecked(true);
  DialogoVisto visto;
  fecharDialogoAoAbrir(visto);
  tela.btnGerar()->click();
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Sucesso);
  EXPECT_EQ(visto.nomes, QStringList{QStringLiteral("dlgConclusaoPAD")});
  EXPECT_TRUE(tela.memoErros()->toPlainText().isEmpty());
  EXPECT_FALSE(tela.abas()->isTabVisible(2));
  EXPECT_FALSE(tela.btnVisualizarErros()->isEnabled());
}

// Enter or Down moves to the next field, Up to the previous; hidden panels are skipped.
TEST(TfrmGeraArquivoTXT, TeclasMovemEntreCampos) {
  Ambiente a;
  a.configurarPastas();
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.show();
  QApplication::setActiveWindow(&tela);
  auto tecla = [](QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  tecla(tela.cbMes(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), tela.cbGeraPadPor());
  tecla(tela.cbGeraPadPor(), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), tela.campoEntidade()->caixa());
  tecla(tela.campoEntidade()->caixa(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), tela.edtPastaAnterior());
  tecla(tela.edtPastaAnterior(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), tela.campoEntidade()->caixa());
  // Past the last field comes "Gerar Arquivos", not the month again; Enter on a focused
  // button presses it.
  tecla(tela.edtPastaAnterior(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), tela.btnGerar());
  int gerar = 0, cancelar = 0;
  QObject::connect(tela.btnGerar(), &QPushButton::clicked, [&gerar] { ++gerar; });
  QObject::connect(tela.btnCancelar(), &QPushButton::clicked, [&cancelar] { ++cancelar; });
  tecla(tela.btnGerar(), Qt::Key_Return);
  EXPECT_EQ(gerar, 1);
  tecla(tela.btnCancelar(), Qt::Key_Enter);
  EXPECT_EQ(cancelar, 1);
}

// A run with errors: besides the "Erros" tab, the "Conferência" tab holds the summary of
// the files written (the journal's debits and credits as the books show them), the
// pre-generation checks' entry, and the rules of the folder; the files a rule needs that
// the run did not write leave it not verified.
TEST(TfrmGeraArquivoTXT, ConferenciaEResumoDepoisDaExecucao) {
  Ambiente a;
  a.configurarPastas();
  a.pad.ValidaInformacoes = [](ExecucaoPAD& e) {
    e.erros.RegistraErro(QStringLiteral("LIC_01"), QStringLiteral("LICITACAO"), QStringLiteral("Licitação 3"),
                         QStringLiteral("Sem fundamento legal"), QStringLiteral("Informe o fundamento"));
  };
  TfrmGeraArquivoTXT tela(a.pad, a.ini());
  const std::array<ArquivoDaLista, 2> tabela{
      {{"ORGAO", CondicaoArquivoPAD::Sempre, escreverORGAO},
       {"TCE_4111", CondicaoArquivoPAD::Sempre, escreverTCE4111ComErro}}};
  tela.definirTabela(tabela);
  tela.marcarTodos()->setChecked(true);
  tela.aoEncerrar = [] {};
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.cbMes()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  PainelConclusaoPAD* painel = tela.painelConclusao();
  const int aba = tela.abas()->indexOf(painel);
  ASSERT_EQ(aba, 3);  // beside "Erros"
  EXPECT_EQ(tela.abas()->tabText(aba), QStringLiteral("Conferência"));
  EXPECT_FALSE(tela.abas()->isTabVisible(aba));
  tela.btnGerar()->click();

  ASSERT_EQ(tela.ultimoResultado(), ResultadoPAD::ComErros);
  EXPECT_EQ(tela.abas()->currentIndex(), 2);  // the errors first
  EXPECT_TRUE(tela.abas()->isTabVisible(aba));
  const QTableWidget* t = painel->tabelaResumo();
  ASSERT_EQ(t->rowCount(), 2);
  ASSERT_EQ(t->columnCount(), 8);
  const auto celula = [t](int l, int c) { return t->item(l, c)->text(); };
  EXPECT_EQ(celula(0, 0), QStringLiteral("ORGAO.TXT"));
  EXPECT_EQ(celula(0, 1), QStringLiteral("1"));
  for (int c = 2; c < 8; ++c) EXPECT_TRUE(celula(0, c).isEmpty()) << c;
  EXPECT_EQ(celula(1, 0), QStringLiteral("TCE_4111.TXT"));
  EXPECT_EQ(celula(1, 1), QStringLiteral("2"));
  EXPECT_EQ(t->horizontalHeaderItem(6)->text(), QStringLiteral("Débitos"));
  EXPECT_EQ(celula(1, 6), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(t->horizontalHeaderItem(7)->text(), QStringLiteral("Créditos"));
  EXPECT_EQ(celula(1, 7), QStringLiteral("1.234.567,89"));
  EXPECT_TRUE(celula(1, 2).isEmpty());
  // Only the checks' entry, not the writer's.
  EXPECT_EQ(painel->memoOcorrencias()->toPlainText(),
            QStringLiteral("TIPO: LICITACAO\nID: Licitação 3\nERRO: Sem fundamento legal\nSOLUCAO: Informe o "
                           "fundamento\n "));
  std::map<QString, QString> situacao;
  const QTreeWidget* arvore = painel->arvoreConferencia();
  for (int i = 0; i < arvore->topLevelItemCount(); ++i)
    situacao[arvore->topLevelItem(i)->text(1)] = arvore->topLevelItem(i)->text(0);
  EXPECT_EQ(situacao[QStringLiteral("Estrutura de ORGAO.TXT")], QStringLiteral("Aprovada"));
  EXPECT_EQ(situacao[QStringLiteral("Estrutura de TCE_4111.TXT")], QStringLiteral("Aprovada"));
  EXPECT_EQ(situacao[QStringLiteral("Cabeçalhos concordam entre os arquivos")], QStringLiteral("Aprovada"));
  EXPECT_EQ(situacao[QStringLiteral("Credores de EMPENHO em CREDOR")], QStringLiteral("Não verificada"));
  EXPECT_TRUE(painel->rotuloConferencia()->text().contains(QStringLiteral(" com achados, ")));
  // The run's log and outcome are untouched by it.
  EXPECT_EQ(tela.memoErros()->toPlainText(),
            QStringLiteral("TIPO: LICITACAO\nID: Licitação 3\nERRO: Sem fundamento legal\nSOLUCAO: Informe o "
                           "fundamento\n \nTIPO: TCE_4111\nID: Conta 1\nERRO: BLOCO Contábil não informado\n"
                           "SOLUCAO: Gere o diário\n "));

  // MAVIK_CAPTURA_PAD=FOLDER keeps the tab as the 1366x768 screen shows it.
  if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty()) {
    tela.abas()->setCurrentIndex(aba);
    tela.show();
    tela.setGeometry(0, 30, 1366, 768 - 40 - 30);
    arvore->topLevelItem(0)->setExpanded(true);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
    if (imagem.isNull()) imagem = tela.grab();
    imagem.save(pasta + QStringLiteral("/tela_pad_conferencia.png"));
  }
}

// The advice of a run's end (importing last year's registers) stands above the summary
// while there is one, and goes with the next run that needs none.
TEST(PainelConclusaoPAD, AvisosDoFimDaExecucaoAcimaDoResumo) {
  PainelConclusaoPAD painel;
  painel.resize(1000, 700);
  painel.show();
  ConclusaoPAD comAviso;
  comAviso.resumo.avisos << QStringLiteral(
      "Importe os arquivos auxiliares transmitidos em dezembro de 2024.");
  painel.mostrar(comAviso);
  EXPECT_TRUE(painel.rotuloAvisos()->isVisible());
  EXPECT_EQ(painel.rotuloAvisos()->text(),
            QStringLiteral("Importe os arquivos auxiliares transmitidos em dezembro de 2024."));
  EXPECT_LT(painel.rotuloAvisos()->geometry().bottom(),
            painel.tabelaResumo()->mapTo(&painel, QPoint(0, 0)).y());
  // MAVIK_CAPTURA_PAD=FOLDER keeps the panel with its advice.
  if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_PAD"); !pasta.isEmpty())
    painel.grab().save(QDir(pasta).filePath(QStringLiteral("conclusao_avisos.png")));

  painel.mostrar(ConclusaoPAD{});
  EXPECT_FALSE(painel.rotuloAvisos()->isVisible());
  EXPECT_TRUE(painel.rotuloAvisos()->text().isEmpty());
}
