// The auxiliary-register tabs and the previous-year controls of the PAD screen, and the
// BVMOVANT builder: the flows a person goes through, offscreen.
#include "app/banco/Tdm.h"
#include "pad/CriacaoBVMOVANT.h"
#include "pad/ImportacaoAuxiliar.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoAnteriorTeste.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"
#include "ui/AbasAuxiliares.h"
#include "ui/CampoEntidade.h"
#include "ui/ControlesAnterior.h"
#include "ui/TFrmBVMOVANT.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

const QString kCnpjPrefeitura = QStringLiteral("11222333000181");  // entity 1 of MunicipioTeste

struct Ambiente {
  explicit Ambiente(const char* forma = "N")
      : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), pad(dm) {
    pad.pastaExecutavel = saida.path();
    pad.pastaAtual = saida.path();
    dm.Conexao().executar(
        QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CONTRATO_PAD, FORMA_IMPORTA_ARQAUX, "
                       "PATH_ARQUIVO_EXEC_UG, PATH_ARQUIVO_MGS_UG) VALUES (NULL, 'C', 'C', ?, ?, ?)"),
        {QString::fromLatin1(forma), saida.filePath(QStringLiteral("PAD")),
         saida.filePath(QStringLiteral("MGS"))});
  }
  int contar(const QString& sql) { return dm.Conexao().valor(sql).toInt(); }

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

void escolherEntidade(TfrmGeraArquivoTXT& tela, const QString& codigo) {
  tela.cbGeraPadPor()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(codigo);
  tela.campoEntidade()->sair();
}

// A function key of the screen, through the shortcut it is bound to.
void pressionar(QWidget& tela, Qt::Key tecla) {
  int achados = 0;
  for (QShortcut* s : tela.findChildren<QShortcut*>())
    if (s->key() == QKeySequence(tecla) && s->isEnabled()) {
      emit s->activated();
      ++achados;
    }
  EXPECT_EQ(achados, 1) << tecla;
}

// MAVIK_CAPTURA_AUXILIARES=FOLDER keeps images of the screens, to look at the layout.
void capturar(QWidget& w, const QString& nome, bool tela = true) {
  const QString pasta = qEnvironmentVariable("MAVIK_CAPTURA_AUXILIARES");
  if (pasta.isEmpty()) return;
  if (tela)
    w.resize(1366, 768);
  else
    w.adjustSize();
  QApplication::processEvents();
  w.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

}  // namespace

// A tab edited by hand: the owner's rows only, the checks of a save, the run and the
// import refused while its panel is open, a rejected row, a delete.
TEST(AbasAuxiliares, IncluirAlterarExcluirDoDono) {
  Ambiente a;
  ConexaoFB& c = a.dm.Conexao();
  c.executar(QStringLiteral("INSERT INTO MAVIK_FUNCAO VALUES (2024, '01', 'LEGISLATIVA', 'E', 1)"));
  c.executar(QStringLiteral("INSERT INTO MAVIK_FUNCAO VALUES (2024, '02', 'DE OUTRO DONO', 'E', 7)"));
  TfrmGeraArquivoTXT tela(a.pad, a.saida.filePath(QStringLiteral("MAVIKPARAM.ini")));
  QStringList abas;
  // After the generation, the list of files, "Erros" and "Conferência" (those two shown
  // only after a run).
  EXPECT_EQ(tela.abas()->tabText(3), QStringLiteral("Conferência"));
  EXPECT_FALSE(tela.abas()->isTabVisible(3));
  for (int i = 4; i < tela.abas()->count(); ++i) abas << tela.abas()->tabText(i);
  EXPECT_EQ(abas, (QStringList{QStringLiteral("Função"), QStringLiteral("Orgão"), QStringLiteral("Programa"),
                               QStringLiteral("Projeto\\Atividade"), QStringLiteral("Rubrica"),
                               QStringLiteral("Subfunções"), QStringLiteral("Unidades Orçamentárias")}));
  AbaAuxiliar* funcao = tela.abasAuxiliares()->abas()[0];

  // No choice yet: "&Incluir" gives the choice's message.
  funcao->botao(QStringLiteral("Incluir"))->click();
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QStringLiteral("Informe a Entidade Contábil!")});
  EXPECT_FALSE(funcao->emEdicao());

  escolherEntidade(tela, QStringLiteral("1"));
  ASSERT_EQ(funcao->grade()->rowCount(), 1);
  EXPECT_EQ(funcao->grade()->item(0, 2)->text(), QStringLiteral("LEGISLATIVA"));

  a.interacao.mensagens.clear();
  funcao->botao(QStringLiteral("Incluir"))->click();
  ASSERT_TRUE(funcao->emEdicao());
  EXPECT_EQ(funcao->campo(QStringLiteral("FUNCANO"))->text(), QStringLiteral("2025"));
  EXPECT_FALSE(funcao->botao(QStringLiteral("Incluir"))->isEnabled());
  EXPECT_FALSE(funcao->botao(QStringLiteral("Excluir"))->isEnabled());
  tela.cbMes()->setCurrentIndex(11);
  tela.btnGerar()->click();
  tela.controlesAnterior()->importarAuxiliares();
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList(2, mensagemCadastroEmEdicao()));

  // The checks in order; the panel stays open.
  const struct {
    const char* ano;
    const char* codigo;
    const char* nome;
    const char* mensagem;
  } casos[] = {{"", "03", "X", "Informe o ano da função !"},
               {"25", "03", "X", "Informe o ano com 4 dígitos !"},
               {"2025", "", "X", "Informe o código da função !"},
               {"2025", "03", "", "Informe o nome da função !"}};
  for (const auto& caso : casos) {
    a.interacao.mensagens.clear();
    funcao->campo(QStringLiteral("FUNCANO"))->setText(QString::fromLatin1(caso.ano));
    funcao->campo(QStringLiteral("FUNCCOD"))->setText(QString::fromLatin1(caso.codigo));
    funcao->campo(QStringLiteral("FUNCNOME"))->setText(QString::fromLatin1(caso.nome));
    funcao->botao(QStringLiteral("Confirmar"))->click();
    EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QString::fromUtf8(caso.mensagem)});
    EXPECT_TRUE(funcao->emEdicao());
  }
  tela.abas()->setCurrentWidget(funcao);
  capturar(tela, QStringLiteral("aba_funcao_edicao"));
  tela.abas()->setCurrentIndex(0);

  // The key of the first row again: the database refuses it, nothing changes.
  a.interacao.mensagens.clear();
  funcao->campo(QStringLiteral("FUNCANO"))->setText(QStringLiteral("2024"));
  funcao->campo(QStringLiteral("FUNCCOD"))->setText(QStringLiteral("01"));
  funcao->campo(QStringLiteral("FUNCNOME"))->setText(QStringLiteral("REPETIDA"));
  funcao->botao(QStringLiteral("Confirmar"))->click();
  EXPECT_TRUE(textos(a.interacao.mensagens).contains(QStringLiteral("Erro ao Gravar o Regitro!!!")))
      << textos(a.interacao.mensagens).join(u'|').toStdString();
  EXPECT_TRUE(funcao->emEdicao());
  EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_FUNCAO")), 2);

  funcao->campo(QStringLiteral("FUNCCOD"))->setText(QStringLiteral("04"));
  funcao->campo(QStringLiteral("FUNCNOME"))->setText(QStringLiteral("ADMINISTRAÇÃO"));
  funcao->botao(QStringLiteral("Confirmar"))->click();
  EXPECT_FALSE(funcao->emEdicao());
  EXPECT_TRUE(funcao->botao(QStringLiteral("Incluir"))->isEnabled());
  EXPECT_EQ(
      a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_FUNCAO WHERE FUNCTIPO = 'E' AND FUNCCODENTGRP = 1 "
                              "AND FUNCCOD = '04' AND FUNCNOME = 'ADMINISTRAÇÃO'")),
      1);
  ASSERT_EQ(funcao->grade()->rowCount(), 2);

  // "&Alterar" the second row, then "Cancela&r" another change.
  funcao->grade()->setCurrentCell(1, 0);
  funcao->botao(QStringLiteral("Alterar"))->click();
  EXPECT_EQ(funcao->campo(QStringLiteral("FUNCNOME"))->text(), QStringLiteral("ADMINISTRAÇÃO"));
  funcao->campo(QStringLiteral("FUNCNOME"))->setText(QStringLiteral("ADMINISTRACAO GERAL"));
  funcao->botao(QStringLiteral("Confirmar"))->click();
  funcao->botao(QStringLiteral("Alterar"))->click();
  funcao->campo(QStringLiteral("FUNCNOME"))->setText(QStringLiteral("DESCARTADA"));
  funcao->botao(QStringLiteral("Cancelar"))->click();
  EXPECT_EQ(a.dm.Conexao()
                .valor(QStringLiteral("SELECT FUNCNOME FROM MAVIK_FUNCAO WHERE FUNCCOD = '04'"))
                .toString(),
            QStringLiteral("ADMINISTRACAO GERAL"));

  // "&Excluir": Não keeps the row, Sim deletes it; the other owner's row stays.
  a.interacao.mensagens.clear();
  a.interacao.respostas = {Resposta::Nao, Resposta::Sim};
  funcao->botao(QStringLiteral("Excluir"))->click();
  EXPECT_EQ(funcao->grade()->rowCount(), 2);
  funcao->botao(QStringLiteral("Excluir"))->click();
  EXPECT_EQ(funcao->grade()->rowCount(), 1);
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_EQ(a.interacao.mensagens[0].texto,
            QStringLiteral("Deseja Realmente Excluir o registro selecionado ?"));
  EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_FUNCAO")), 2);

  // A unit needs a valid CNPJ.
  AbaAuxiliar* unidades = tela.abasAuxiliares()->abas()[6];
  unidades->botao(QStringLiteral("Incluir"))->click();
  for (const auto& [coluna, valor] :
       {std::pair{"UNICOD", "01"}, std::pair{"UNICODORC", "02"}, std::pair{"UNINOME", "GABINETE"},
        std::pair{"UNIINDENT", "02"}, std::pair{"UNICNPJ", "11222333000182"}})
    unidades->campo(QString::fromLatin1(coluna))->setText(QString::fromLatin1(valor));
  a.interacao.mensagens.clear();
  unidades->botao(QStringLiteral("Confirmar"))->click();
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QStringLiteral("CNPJ Inválido !!!")});
  unidades->campo(QStringLiteral("UNICNPJ"))->setText(kCnpjPrefeitura);
  unidades->botao(QStringLiteral("Confirmar"))->click();
  EXPECT_FALSE(unidades->emEdicao());
  EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_UNIORCAM WHERE UNICNPJ = '11222333000181'")),
            1);
}

// The new mode: the controls hidden on activation, F7 and F8, the notice and the folder
// box as the counts say, the auxiliary import of the ticked files, a previous-year import
// that fails changing nothing, and the deletion.
TEST(ControlesAnterior, ModoNovoF7F8EImportacoes) {
  Ambiente a;
  TfrmGeraArquivoTXT tela(a.pad, a.saida.filePath(QStringLiteral("MAVIKPARAM.ini")));
  tela.show();
  QApplication::setActiveWindow(&tela);
  ControlesAnterior* controles = tela.controlesAnterior();
  EXPECT_TRUE(a.pad.ImpArqAntTabela);
  EXPECT_FALSE(controles->grupo()->isVisibleTo(&tela));
  EXPECT_FALSE(tela.edtPastaAnterior()->isVisibleTo(&tela));

  escolherEntidade(tela, QStringLiteral("1"));
  EXPECT_FALSE(a.pad.ImpArqAntTabela);  // nothing imported: figures from the folder
  EXPECT_TRUE(tela.edtPastaAnterior()->isVisibleTo(&tela));
  EXPECT_TRUE(controles->rotuloAviso()->isVisibleTo(&tela));
  EXPECT_TRUE(controles->rotuloAviso()->text().startsWith(QStringLiteral(
      "A configuração no parâmetro, para geração dos arquivos auxiliares esta como (N)ova \n")));
  EXPECT_TRUE(controles->rotuloAviso()->text().contains(QStringLiteral("Pressione F7")));
  capturar(tela, QStringLiteral("aviso_sem_importacao"));

  pressionar(tela, Qt::Key_F7);
  EXPECT_TRUE(controles->grupo()->isVisibleTo(&tela));
  EXPECT_TRUE(controles->btnAuxiliares()->isVisibleTo(&tela));
  EXPECT_TRUE(a.pad.ImpArqAntTabela);
  EXPECT_TRUE(controles->rotuloQuantidades()->text().contains(QStringLiteral("FUNCAO - 0 Registro(s)")));
  // With the panel and the notice shown, the screen still fits the main window's work area
  // on a 1366x768 screen with a taskbar: the generation tab scrolls.
  EXPECT_LE(tela.minimumSizeHint().height(), 600);
  capturar(tela, QStringLiteral("controles_anterior_f7_rolagem"));

  // FUNCAO alone ticked; its file carries entity 1's CNPJ and last year.
  QTemporaryDir pasta;
  ASSERT_TRUE(teste::gravarArquivoAnterior(
      pasta.path(), QStringLiteral("FUNCAO.TXT"),
      {teste::linhaCampos(
           86, {{1, QStringLiteral("2024")}, {5, QStringLiteral("01")}, {7, QStringLiteral("LEGISLATIVA")}}),
       teste::linhaCampos(
           86, {{1, QStringLiteral("2024")}, {5, QStringLiteral("02")}, {7, QStringLiteral("JUDICIÁRIA")}})},
      teste::cabecalhoAnterior(kCnpjPrefeitura, QStringLiteral("2024"))));
  for (int i = 0; i < tela.listaArquivos()->count(); ++i) {
    QListWidgetItem* li = tela.listaArquivos()->item(i);
    li->setCheckState(li->text() == QLatin1String("FUNCAO") ? Qt::Checked : Qt::Unchecked);
  }
  tela.edtPastaAnterior()->setText(pasta.path());
  capturar(tela, QStringLiteral("controles_anterior_f7"));
  a.interacao.mensagens.clear();
  a.interacao.respostas = {Resposta::Nao, Resposta::Sim};
  controles->btnAuxiliares()->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_TRUE(
      a.interacao.mensagens[0].texto.startsWith(QStringLiteral("Confirma importar os arquivos auxiliares")));
  EXPECT_TRUE(a.interacao.mensagens[0].texto.endsWith(QStringLiteral("para a entidade = 1 - PREFEITURA ? ")))
      << a.interacao.mensagens[0].texto.toStdString();
  // The import writes to the tables: Não is the default answer.
  EXPECT_EQ(a.interacao.mensagens[0].botoes, Botoes::NaoSim);
  EXPECT_EQ(a.interacao.mensagens[1].texto, QStringLiteral("Operação cancelada pelo usuário"));
  a.interacao.mensagens.clear();
  controles->btnAuxiliares()->click();
  EXPECT_EQ(textos(a.interacao.mensagens).last(),
            QStringLiteral("Arquivos auxiliares carregados com sucesso!"));
  EXPECT_EQ(tela.abasAuxiliares()->abas()[0]->grade()->rowCount(), 2);
  EXPECT_TRUE(controles->rotuloQuantidades()->text().contains(QStringLiteral("FUNCAO - 2 Registro(s)")));
  EXPECT_FALSE(controles->btnAuxiliares()->isVisibleTo(&tela));  // the tables are no longer empty

  // Previous-year files missing: the message, and nothing changes. The import takes the
  // previous-year items ticked in the list.
  for (int i = 0; i < tela.listaArquivos()->count(); ++i) {
    QListWidgetItem* li = tela.listaArquivos()->item(i);
    if (itensAnterior().contains(li->text())) li->setCheckState(Qt::Checked);
  }
  a.dm.Conexao().executar(QStringLiteral(
      "INSERT INTO MAVIK_BVER_ANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES ('1', '01', 'E', 1)"));
  a.interacao.mensagens.clear();
  a.interacao.respostas = {Resposta::Sim};
  controles->btnAnterior()->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  // It replaces the previous-year tables: Não is the default answer.
  EXPECT_EQ(a.interacao.mensagens[0].botoes, Botoes::NaoSim);
  EXPECT_TRUE(
      a.interacao.mensagens[1].texto.contains(QStringLiteral("não encontrado no diretório especificado")));
  EXPECT_TRUE(a.interacao.mensagens[1].texto.endsWith(
      QStringLiteral("Nada foi alterado nas tabelas do ano anterior.")));
  EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_BVER_ANT")), 1);

  // F8 hides the controls and reads the folder; entering the entity again with imported
  // rows takes the tables and hides the folder box.
  pressionar(tela, Qt::Key_F8);
  EXPECT_FALSE(controles->grupo()->isVisibleTo(&tela));
  EXPECT_FALSE(a.pad.ImpArqAntTabela);
  escolherEntidade(tela, QStringLiteral("1"));
  EXPECT_TRUE(a.pad.ImpArqAntTabela);
  EXPECT_FALSE(tela.edtPastaAnterior()->isVisibleTo(&tela));
  EXPECT_FALSE(controles->rotuloAviso()->isVisibleTo(&tela));

  pressionar(tela, Qt::Key_F7);
  a.interacao.mensagens.clear();
  a.interacao.respostas = {Resposta::Sim};
  controles->btnLimpar()->click();
  EXPECT_EQ(textos(a.interacao.mensagens).last(),
            QStringLiteral("Arquivos auxiliares do ano anterior excluídos com sucesso!"));
  EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM MAVIK_BVER_ANT")), 0);
  EXPECT_TRUE(controles->rotuloQuantidades()->text().contains(QStringLiteral("BVER_ANT - 0 Registro(s)")));
}

// The old mode reads the folder until F7.
TEST(ControlesAnterior, ModoAntigo) {
  Ambiente a("A");
  TfrmGeraArquivoTXT tela(a.pad, a.saida.filePath(QStringLiteral("MAVIKPARAM.ini")));
  escolherEntidade(tela, QStringLiteral("1"));
  EXPECT_FALSE(a.pad.ImpArqAntTabela);
  EXPECT_TRUE(tela.edtPastaAnterior()->isVisibleTo(&tela));
  EXPECT_FALSE(tela.controlesAnterior()->rotuloAviso()->isVisibleTo(&tela));
  tela.controlesAnterior()->tecla(TeclaAnterior::F7);
  EXPECT_TRUE(a.pad.ImpArqAntTabela);
  EXPECT_TRUE(tela.controlesAnterior()->grupo()->isVisibleTo(&tela));
}

// The builder: a row per month from 2020, "&Criar" only after "&Validar", then the rows.
TEST(TFrmBVMOVANT, ValidarECriar) {
  Ambiente a;
  DonoImportacao dono;
  dono.codigo = 1;
  dono.cnpj = kCnpjPrefeitura;
  dono.exercicio = 2025;
  QTemporaryDir pasta;
  QStringList arquivos;
  for (int m = 1; m <= 12; ++m) {
    const QString sub = QString::number(m);
    QDir(pasta.path()).mkpath(sub);
    QString l = teste::linhaCampos(261, {{1, QStringLiteral("111")}, {21, QStringLiteral("0001")}});
    for (int i = 0; i < 6; ++i) l.replace(24 + 13 * i, 13, teste::valorCampo(i == 2 ? 100 * m : 0));
    ASSERT_TRUE(
        teste::gravarArquivoAnterior(pasta.filePath(sub), QStringLiteral("BAL_VER.TXT"), {l},
                                     teste::cabecalhoAnterior(kCnpjPrefeitura, QStringLiteral("2024"), m)));
    arquivos << pasta.filePath(sub + QStringLiteral("/BAL_VER.TXT"));
  }
  TFrmBVMOVANT f(a.dm.Conexao(), dono, pasta.path());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("4.4.5. Arquivo BVMOVANT.TXT "));
  ASSERT_EQ(f.caixas().size(), 12);
  EXPECT_FALSE(f.btnCriar()->isEnabled());

  f.btnValidar()->click();
  EXPECT_TRUE(a.interacao.mensagens.last().texto.startsWith(
      QStringLiteral("Arquivo referente ao mês de Janeiro de 2024, não foi informado")));
  EXPECT_FALSE(f.btnCriar()->isEnabled());

  // "Outro Diretório..." opens the chooser; its answer fills the row.
  QStringList pedidos;
  int proximo = 0;
  f.escolherArquivo = [&](QWidget*, const QString& inicio) {
    pedidos << inicio;
    return arquivos[proximo++];
  };
  for (QComboBox* caixa : f.caixas()) {
    EXPECT_EQ(caixa->itemText(0), QStringLiteral("Outro Diretório..."));
    caixa->activated(0);
  }
  EXPECT_EQ(pedidos.first(), pasta.path());
  EXPECT_EQ(f.arquivos().last(), QDir::toNativeSeparators(arquivos.last()));
  capturar(f, QStringLiteral("tfrm_bvmovant"), false);
  a.interacao.mensagens.clear();
  f.btnValidar()->click();
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!")});
  ASSERT_TRUE(f.btnCriar()->isEnabled());
  f.btnCriar()->click();
  EXPECT_EQ(textos(a.interacao.mensagens).last(),
            QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!"));
  // Each month moved 1,00: two per bimester.
  EXPECT_EQ(
      a.dm.Conexao()
          .valor(QStringLiteral("SELECT CAST(MOVDEBPRIBIM AS VARCHAR(20)) || '/' || CAST(MOVDEBSEXBIM AS "
                                "VARCHAR(20)) FROM MAVIK_BVMOVANT WHERE CODRECEITA = '111'"))
          .toString(),
      QStringLiteral("2.00/2.00"));
  // A changed file must be validated again.
  f.caixas()[0]->setEditText(arquivos[1]);
  EXPECT_FALSE(f.btnCriar()->isEnabled());
}

// "Exportar Arquivo" of the BVMOVANT button runs the export on the screen's choice: without
// a month it is refused with the run's message in the "Erros" tab; with one, and with last
// year's figures imported for the choice, BVMOVANT_<year>.TXT is written.
TEST(ControlesAnterior, ExportarBVMOVANTPelaTela) {
  Ambiente a;
  a.dm.Conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES "
                     "('111110100000', '01', 'E', 1)"));
  TfrmGeraArquivoTXT tela(a.pad, a.saida.filePath(QStringLiteral("MAVIKPARAM.ini")));
  tela.controlesAnterior()->escolherOpcaoBVMOVANT = [](QWidget*) { return 0; };
  escolherEntidade(tela, QStringLiteral("1"));
  ASSERT_TRUE(a.pad.ImpArqAntTabela);

  tela.cbMes()->setCurrentIndex(-1);
  tela.controlesAnterior()->btnBVMOVANT()->click();
  EXPECT_TRUE(tela.abas()->isTabVisible(2));
  EXPECT_FALSE(tela.memoErros()->toPlainText().isEmpty())
      << textos(a.interacao.mensagens).join(u'\n').toStdString();
  EXPECT_FALSE(textos(a.interacao.mensagens).join(u'\n').contains(QStringLiteral("ainda não")));

  tela.cbMes()->setCurrentIndex(11);
  tela.controlesAnterior()->btnBVMOVANT()->click();
  QStringList escritos;
  QDirIterator it(a.saida.path(), {QStringLiteral("BVMOVANT_*.TXT")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) escritos << QFileInfo(it.next()).fileName();
  EXPECT_EQ(escritos, QStringList{QStringLiteral("BVMOVANT_2025.TXT")})
      << tela.memoErros()->toPlainText().toStdString();
}
