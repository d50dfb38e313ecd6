#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/UsuarioSuite.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "pad/TdmPAD.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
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
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// The application on the test municipality with the LicitaCon fixture; the screen is
// opened from its button of the main window.
struct Ambiente {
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
    tela = filhas.isEmpty() ? nullptr : qobject_cast<TfrmGeraArquivoTXTLicitaCon*>(filhas.first()->widget());
  }
  QString pasta() const { return saida.filePath(QStringLiteral("LicitaCon")); }
  void escolherEntidade(const QString& codigo) {
    tela->cbGerarPor()->setCurrentIndex(0);
    tela->campoEntidade()->caixa()->setText(codigo);
    tela->edCaminho()->setText(pasta() + QLatin1Char('/'));
    tela->editfim()->setDate(QDate(2025, 6, 30));
  }

  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  std::unique_ptr<ContextoAplicacao> contexto;
  std::unique_ptr<TFrmPrincipalRS> janela;
  TfrmGeraArquivoTXTLicitaCon* tela = nullptr;
};

}  // namespace

TEST(TfrmGeraArquivoTXTLicitaCon, AbreDoBotaoComTituloEBotoes) {
  Ambiente a;
  ASSERT_NE(a.tela, nullptr);
  EXPECT_EQ(a.tela->findChild<QWidget*>(QStringLiteral("lblTitulo"))->property("text").toString(),
            QStringLiteral("L I C I T A C O N .::: 2025 :::. "));
  EXPECT_EQ(a.tela->editfim()->date(), QDate::currentDate());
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
  ASSERT_EQ(painel.size(), 30);
  EXPECT_EQ(painel.at(1), QStringLiteral("Erro: Eventos da Licitação sem Anexos Informado."));
  EXPECT_EQ(painel.at(7), QStringLiteral("Tipo: CONTRATO "));
  EXPECT_TRUE(a.tela->btnImprimir()->isVisibleTo(a.tela));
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
  a.tela->cbGerarPor()->setCurrentIndex(1);
  a.tela->campoGrupo()->caixa()->setText(QStringLiteral("2"));
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::RecusadoValidacao);
  EXPECT_EQ(a.tela->mErro()->toPlainText(),
            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!\n"));
  EXPECT_TRUE(a.tela->btnGerar()->isEnabled());

  a.escolherEntidade(QStringLiteral("1"));
  a.tela->btnGerar()->click();
  EXPECT_EQ(a.tela->ultimoResultado(), ResultadoLicitacon::ComErros);
  EXPECT_FALSE(a.tela->btnGerar()->isEnabled());
  EXPECT_TRUE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("MEMCOMISSAO.TXT"))));
  EXPECT_TRUE(
      a.tela->mErro()->toPlainText().contains(QStringLiteral("Erro: Comissão sem Documento informado.")));
}
