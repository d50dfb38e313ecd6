#include "app/configuracao/ArquivoIni.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "pad/ArquivoPAD.h"
#include "pad/TdmPAD.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"
#include "ui/CampoEntidade.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <array>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

struct Ambiente {
  Ambiente() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), pad(dm) {
    pad.pastaExecutavel = saida.path();
    pad.pastaAtual = saida.path();
  }
  void configurarPastas() {
    dm.Conexao().executar(
        QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CONTRATO_PAD, PATH_ARQUIVO_EXEC_UG, "
                       "PATH_ARQUIVO_MGS_UG) VALUES (NULL, 'C', 'C', ?, ?)"),
        {saida.filePath(QStringLiteral("PAD")), saida.filePath(QStringLiteral("MGS"))});
  }
  QString ini() const { return saida.filePath(QStringLiteral("appdata/MAVIKPARAM.ini")); }

  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmPAD pad;
};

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
  EXPECT_FALSE(telaDoTeste->btnGerar()->isEnabled());
  telaDoTeste->btnCancelar()->click();
  a.fechar();
}
void escreverCCC(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("CCC"));
  a.fechar();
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

  int encerrou = 0;
  tela.aoEncerrar = [&encerrou] { ++encerrou; };
  tela.cbMes()->setCurrentIndex(2);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  tela.edtPastaAnterior()->setText(a.saida.path());
  tela.btnGerar()->click();
  EXPECT_EQ(tela.ultimoResultado(), ResultadoPAD::Cancelado);
  EXPECT_EQ(encerrou, 1);
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
  const QString pasta = a.saida.filePath(QStringLiteral("PAD/2025_MES_03/UG_1/"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("AAA.TXT")));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("BBB.TXT")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("CCC.TXT")));
  EXPECT_TRUE(tela.btnGerar()->isEnabled());
  EXPECT_EQ(tela.barraTotal()->value(), 0);
  EXPECT_EQ(tela.edtSalvarEm()->text(), QDir::toNativeSeparators(a.saida.filePath(QStringLiteral("PAD"))));

  const ArquivoIni ini(a.ini());
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("GERAPADPOR")), QStringLiteral("ENTIDADE"));
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("CAMINHO_ANT")), a.saida.path());
  telaDoTeste = nullptr;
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
}
