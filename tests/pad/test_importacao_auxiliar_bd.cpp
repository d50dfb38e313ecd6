// Import of the auxiliary registers and of last year's figures from transmitted PAD files.
#include "app/texto/Windows1252.h"
#include "pad/ImportacaoAuxiliar.h"
#include "support/ArquivoAnteriorTeste.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

// Bare digits, as the headers carry them. The owner built by camara() holds the same number with
// its punctuation, and the default header is still accepted for it, so the import compares the two
// without dots, slash and dash.
const QString kCnpjCamara = teste::kCnpjCamaraReal;

// The defaults fit camara(): its CNPJ and the year before its exercise (2019 gives 2018). A test
// that wants a refused header passes another CNPJ or year.
QString cabecalho(const QString& cnpj = kCnpjCamara, const QString& ano = QStringLiteral("2018")) {
  return teste::cabecalhoAnterior(cnpj, ano);
}
// Columns count from 1, as in the layouts, while the QString::replace calls further down count
// from 0: column 25 here is index 24 there.
QString linha(int largura, std::initializer_list<std::pair<int, QString>> campos) {
  return teste::linhaCampos(largura, campos);
}
// Cents as a 13-character amount field with the sign, when negative, inside those 13. The width
// matters to the callers: two amounts joined at column 25 end at 50, and the loops that overwrite
// amounts step by 13.
QString valor(qint64 centavos) { return teste::valorCampo(centavos); }
void gravarArquivo(const QString& pasta, const QString& nome, const QStringList& dados,
                   const QString& cab = cabecalho()) {
  // ASSERT_TRUE returns from this helper only, so the calling test goes on after a failed write,
  // though it is already marked as failed.
  ASSERT_TRUE(teste::gravarArquivoAnterior(pasta, nome, dados, cab)) << nome.toStdString();
}

// The owner the imports run for. "E" and 1 are what the rows carry as type and owner code (TIPO
// and CODENTGRP in the previous-year tables). The previous-year tests pass entity type 1, a
// municipality; the auxiliary ones keep 2.
DonoImportacao camara(int tipoEntidade = 2) {
  DonoImportacao d;
  d.tipo = QStringLiteral("E");
  d.codigo = 1;
  d.cnpj = QStringLiteral("12.292.535/0001-62");
  // The files must be headed with the year before this one: 2019 here asks for 2018, for the
  // auxiliary registers as well as for the previous-year figures.
  d.exercicio = 2019;
  d.tipoEntidade = tipoEntidade;
  return d;
}

// The import takes its choice of items as a set, so the order given by the list is lost here; the
// order of the results does not come from this argument.
QSet<QString> todos(const QStringList& itens) { return {itens.begin(), itens.end()}; }

// The folder is fixed at compile time by the macro. The real files may be absent from a machine,
// which is why the test that reads them looks for ORGAO.TXT first and skips itself.
const QString kPastaReal = QStringLiteral(MAVIK_DADOS_COMPARTILHADOS "/pad-camara-2018");

// The bytes of a transmitted file: header, data lines and a trailer counting `contagem`
// records (the data lines when -1), joined by `fim`, in Windows-1252 or in UTF-8.
QByteArray conteudo(const QStringList& dados, const char* fim = "\r\n", int contagem = -1, bool utf8 = false,
                    const QString& cab = cabecalho()) {
  QStringList l{cab};
  // The count is zero-padded to ten digits, so two data lines give FINALIZADOR0000000002. Passing
  // `contagem` makes the trailer disagree with the lines on purpose.
  l << dados
    << QStringLiteral("FINALIZADOR%1").arg(contagem < 0 ? dados.size() : contagem, 10, 10, QLatin1Char('0'));
  // join() puts `fim` between lines only, so the trailer ends the bytes with no line end after it;
  // tests that want one append it.
  const QString texto = l.join(QString::fromLatin1(fim));
  return utf8 ? texto.toUtf8() : paraWindows1252(texto);
}
// Stores the bytes exactly as given, for files that must be malformed in their line ends, encoding
// or trailer. Truncate lets one case after another overwrite the same name without leftovers of a
// longer predecessor.
void gravarBytes(const QString& pasta, const QString& nome, const QByteArray& bytes) {
  QFile f(QDir(pasta).filePath(nome));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The pointer goes into `r` and is good only while `r` lives. The name must match exactly, letter
// case included; nullptr means the import reported no such file.
const ResultadoArquivo* doItem(const ResultadoImportacao& r, const QString& arquivo) {
  for (const ResultadoArquivo& a : r.arquivos)
    if (a.arquivo == arquivo) return &a;
  return nullptr;
}

}  // namespace

// An amount field is an optional sign followed by digits alone, read as cents. A blank inside, a
// comma, a lone sign or an empty field gives no value rather than zero, so an unreadable amount
// cannot pass as 0,00.
TEST(CampoDeValor, SinalEDuasCasas) {
  struct Caso {
    const char* campo;
    std::optional<qint64> centavos;
  } casos[] = {{"-000000015075", -15075},
               {"0000000015075", 15075},
               {"+000000000001", 1},
               {"0000000000000", 0},
               {"00000000001 5", std::nullopt},
               {"             ", std::nullopt},
               {"", std::nullopt},
               {"-", std::nullopt},
               {"00000000,1500", std::nullopt},
               // Seventeen digits: up to the money type's range (four decimals in 64 bits);
               // one cent beyond it is no amount (it overflowed before).
               {"92233720368547758", 92233720368547758},
               {"-92233720368547758", -92233720368547758},
               {"92233720368547759", std::nullopt},
               {"99999999999999999", std::nullopt}};
  for (const Caso& c : casos) {
    const auto v = valorDoCampo(QString::fromLatin1(c.campo));
    // Presence is compared first and ends the test on a difference, so the dereference of
    // c.centavos below happens only when both sides hold a value.
    ASSERT_EQ(v.has_value(), c.centavos.has_value()) << c.campo;
    if (v) {
      // bruto() counts ten-thousandths, hence cents times 100: 15075 cents are 1507500. The
      // largest case gives 9223372036854775800, just under the 64-bit limit of
      // 9223372036854775807; one more cent would pass it.
      EXPECT_EQ(v->bruto(), *c.centavos * 100) << c.campo;
    }
  }
  // Two months to a bimester, so month 11 and month 12 both give 6. The commitment tests below
  // rely on this mapping for their EMPANTBIM, LIQANTBIM and PAGOANTBIM columns.
  const int bimestres[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(bimestreDoMes(mes), bimestres[mes - 1]) << mes;
}

// Shared by all the import tests: counts and single values read back through the same connection
// the import uses, and a temporary folder for the files. GoogleTest builds a new fixture for each
// test, so the folder starts empty each time, but it is shared by the cases looped over inside one
// test.
class Importacao : public TesteBanco {
 protected:
  // `filtro` is glued straight after the table name, so it must begin with a blank, as in " WHERE
  // CODENTGRP = 5".
  int contar(const QString& tabela, const QString& filtro = QStringLiteral("")) {
    return conexao().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + filtro).toInt();
  }
  // Counts the rows of all owners in the five previous-year tables. Taken before and after an
  // operation, two of these maps compare equal when no table gained or lost rows; changed amounts
  // go unseen, which is why one test also compares a sum.
  std::map<QString, int> contagensAnterior() {
    std::map<QString, int> m;
    for (const char* t :
         {"MAVIK_BREC_ANT", "MAVIK_REC_ANT", "MAVIK_BRUB_ANT", "MAVIK_BVER_ANT", "MAVIK_BVMOVANT"})
      m[QString::fromLatin1(t)] = contar(QString::fromLatin1(t));
    return m;
  }
  Valor valorDe(const QString& sql) { return Valor::deVariant(conexao().valor(sql)); }
  QTemporaryDir pasta_;
};

TEST_F(Importacao, ArquivosReaisDaCamara) {
  if (!QFile::exists(kPastaReal + QStringLiteral("/ORGAO.TXT")))
    GTEST_SKIP() << "arquivos reais ausentes em " << kPastaReal.toStdString();
  // Listed in the order in which the import reports its files, because the loops below pair the
  // two by index. Item, file and table names are not derived from one another: SUBFUNC goes to
  // MAVIK_SUBFUNCAO.
  const struct {
    const char* item;
    const char* arquivo;
    const char* tabela;
    int linhas;
  } esperados[] = {{"ORGAO", "ORGAO.TXT", "MAVIK_ORGAO", 64},
                   {"UNIORCAM", "UNIORCAM.TXT", "MAVIK_UNIORCAM", 5},
                   {"FUNCAO", "FUNCAO.TXT", "MAVIK_FUNCAO", 145},
                   {"SUBFUNC", "SUBFUNC.TXT", "MAVIK_SUBFUNCAO", 543},
                   {"PROGRAMA", "PROGRAMA.TXT", "MAVIK_PROGRAMA", 145},
                   {"PROJATIV", "PROJATIV.TXT", "MAVIK_PROJATIV", 682},
                   {"RUBRICA", "RUBRICA.TXT", "MAVIK_RUBRICA", 4850}};

  const ResultadoImportacao r = importarAuxiliares(conexao(), camara(), kPastaReal, todos(itensAuxiliares()));
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  // Asserted, not expected: the loop indexes seven entries and would read past the end of a
  // shorter result.
  ASSERT_EQ(r.arquivos.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const auto& e = esperados[i];
    EXPECT_EQ(r.arquivos[i].item, QString::fromLatin1(e.item));
    EXPECT_EQ(r.arquivos[i].arquivo, QString::fromLatin1(e.arquivo));
    // Lines used, rows included and rows in the table must all agree: in a first import into empty
    // tables a difference would mean that a line was skipped as a repeated key or lost on the way.
    EXPECT_EQ(r.arquivos[i].incluidas, e.linhas) << e.item;
    EXPECT_EQ(r.arquivos[i].linhasUsadas, e.linhas) << e.item;
    EXPECT_EQ(contar(QString::fromLatin1(e.tabela)), e.linhas) << e.item;
  }
  // A unit of the real file: organ 01, unit 01 of 2014, identifier 02, the council's CNPJ.
  QSqlQuery q = conexao().consultar(QStringLiteral(
      "SELECT UNINOME, UNIINDENT, UNICNPJ, UNITIPO, UNICODENTGRP FROM MAVIK_UNIORCAM WHERE UNIANO = 2014"));
  // Read by year 2014 although the header is of 2018: the registers keep units of earlier years,
  // and the row takes its year from the line, not from the header.
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("CAMARA DE VEREADORES"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("02"));
  EXPECT_EQ(q.value(2).toString(), kCnpjCamara);
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("E"));
  // The type and the owner code come from camara(), not from the file; they mark whose register
  // the row belongs to.
  EXPECT_EQ(q.value(4).toInt(), 1);

  // A second import finds every key there and adds nothing.
  const ResultadoImportacao segunda =
      importarAuxiliares(conexao(), camara(), kPastaReal, todos(itensAuxiliares()));
  ASSERT_TRUE(segunda.ok);
  // The unchanged table counts show that the second run neither doubled nor removed rows.
  // Registers are added to, unlike the previous-year tables, which a new import replaces.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(segunda.arquivos[i].incluidas, 0) << esperados[i].item;
    EXPECT_EQ(contar(QString::fromLatin1(esperados[i].tabela)), esperados[i].linhas);
  }

  // The closing ledger balances: one row per account; the council has no revenue files,
  // and no commitment number of these files starts with 2018.
  const ResultadoImportacao ant = importarAnterior(conexao(), camara(), kPastaReal,
                                                   {QStringLiteral("BVER_ANT"), QStringLiteral("BRUB_ANT")});
  ASSERT_TRUE(ant.ok) << ant.mensagens.join(QLatin1Char('\n')).toStdString();
  // The table count and the count reported for BVER_ENC.TXT must be the same 242, since the tables
  // start empty and each stored account is one row.
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BVER_ANT")), 242);
  EXPECT_EQ(doItem(ant, QStringLiteral("BVER_ENC.TXT"))->incluidas, 242);
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BRUB_ANT")), 0);
}

// Each case spoils one part of the ORGAO.TXT header, CNPJ or year, and leaves its data line good.
// The message must show both what the file has and what was expected, so that the user can tell
// which one to correct.
TEST_F(Importacao, CabecalhoDeOutroCnpjOuAnoERecusado) {
  const QString linhaOrgao =
      linha(86, {{1, QStringLiteral("2018")}, {5, QStringLiteral("01")}, {7, QStringLiteral("CÂMARA")}});
  const struct {
    const char* nome;
    QString cab;
    QStringList trechos;
  } casos[] = {
      {"cnpj",
       cabecalho(QStringLiteral("11222333000181")),
       {QStringLiteral("não pertence ao CNPJ selecionado"),
        QStringLiteral("CNPJ do arquivo : 11222333000181"),
        QStringLiteral("CNPJ da empresa selecionada : 12292535000162")}},
      {"ano",
       cabecalho(kCnpjCamara, QStringLiteral("2017")),
       {QStringLiteral("não pertence ao ano correspondente"), QStringLiteral("Ano do arquivo : 2017"),
        QStringLiteral("Ano correto : 2018")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A folder of its own for each case, so that the differently cased file names of one case
    // cannot mix with those of the next.
    QTemporaryDir dir;
    gravarArquivo(dir.path(), QStringLiteral("ORGAO.TXT"), {linhaOrgao}, c.cab);
    // The next file is still checked, and found whatever the letter case of its name.
    gravarArquivo(dir.path(), QStringLiteral("funcao.txt"),
                  {linha(86, {{1, QStringLiteral("2018")},
                              {5, QStringLiteral("01")},
                              {7, QStringLiteral("LEGISLATIVA")}})});
    const ResultadoImportacao r = importarAuxiliares(conexao(), camara(), dir.path(),
                                                     {QStringLiteral("ORGAO"), QStringLiteral("FUNCAO")});
    EXPECT_FALSE(r.ok);
    // One message and, below, one reported file: the good FUNCAO file adds nothing to the result
    // of a refused import, not even an entry with zero rows.
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("ORGAO.TXT")));
    for (const QString& t : c.trechos)
      EXPECT_TRUE(r.mensagens[0].contains(t)) << r.mensagens[0].toStdString();
    // The good file is checked too, but nothing is stored while one file fails.
    ASSERT_EQ(r.arquivos.size(), 1u);
    EXPECT_EQ(r.arquivos[0].arquivo, QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(contar(QStringLiteral("MAVIK_ORGAO")), 0);
    EXPECT_EQ(contar(QStringLiteral("MAVIK_FUNCAO")), 0);
    // The same folder with FUNCAO alone is accepted, which shows that it was held back only by the
    // bad file beside it. The name is reported as it stands on the disk, in lower case here.
    const ResultadoImportacao so =
        importarAuxiliares(conexao(), camara(), dir.path(), {QStringLiteral("FUNCAO")});
    ASSERT_TRUE(so.ok);
    EXPECT_EQ(so.arquivos[0].arquivo, QStringLiteral("funcao.txt"));
    EXPECT_EQ(so.arquivos[0].incluidas, 1);
    // The next case expects an empty MAVIK_FUNCAO after its refusal and one included row after its
    // import; the row left by this one would break both.
    conexao().executar(QStringLiteral("DELETE FROM MAVIK_FUNCAO"));
  }
}

TEST_F(Importacao, ChavesRepetidasEExistentesSaoPuladas) {
  // Function 01 exists for this owner, 02 for another owner only; 03 comes twice.
  conexao().executar(QStringLiteral("INSERT INTO MAVIK_FUNCAO VALUES (2018, '01', 'ANTIGA', 'E', 1)"));
  // The owner's type and code are part of the key. This row has the year and code of a line in the
  // file but belongs to owner 7, so it must not stop owner 1 from getting its own 02.
  conexao().executar(QStringLiteral("INSERT INTO MAVIK_FUNCAO VALUES (2018, '02', 'OUTRO DONO', 'E', 7)"));
  const auto f = [](const char* cod, const QString& nome) {
    return linha(86, {{1, QStringLiteral("2018")}, {5, QString::fromLatin1(cod)}, {7, nome}});
  };
  // The en dash tells Windows-1252 from Latin-1: its byte, 0x96, is a control character in
  // Latin-1, so a reader using the wrong table would spoil the name of 02.
  gravarArquivo(pasta_.path(), QStringLiteral("FUNCAO.TXT"),
                {f("01", QStringLiteral("NOVA")), f("02", QStringLiteral("GESTÃO – AMBIENTAL")),
                 f("03", QStringLiteral("PRIMEIRA")), f("03", QStringLiteral("SEGUNDA"))});
  const ResultadoImportacao r =
      importarAuxiliares(conexao(), camara(), pasta_.path(), {QStringLiteral("FUNCAO")});
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  // Four lines give two rows: 01 is already there, 02 is new for this owner, the first 03 is
  // stored and the second is a repetition.
  EXPECT_EQ(r.arquivos[0].incluidas, 2);
  QSqlQuery q =
      conexao().consultar(QStringLiteral("SELECT FUNCCOD, FUNCNOME FROM MAVIK_FUNCAO WHERE FUNCTIPO = 'E' "
                                         "AND FUNCCODENTGRP = 1 ORDER BY FUNCCOD"));
  QStringList obtido;
  while (q.next()) obtido << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
  // What is there first wins, in the table as in the file: 01 keeps its old name and 03 takes that
  // of its first line. A skipped line does not update the name.
  EXPECT_EQ(obtido, (QStringList{QStringLiteral("01=ANTIGA"), QStringLiteral("02=GESTÃO – AMBIENTAL"),
                                 QStringLiteral("03=PRIMEIRA")}));
}

// The short line has 4 + 2 + 5 = 11 characters of the 86 wanted; the other has the full width but
// a letter in its year. Both must give the line number and the offending text or width.
TEST_F(Importacao, LinhaIlegivelNomeiaArquivoELinhaENadaGrava) {
  const struct {
    const char* nome;
    QString ruim;
    const char* trecho;
  } casos[] = {
      {"curta", QStringLiteral("201801CURTA"), "a linha tem 11 caracteres e deveria ter ao menos 86"},
      {"ano", linha(86, {{1, QStringLiteral("20X8")}, {5, QStringLiteral("09")}}),
       "número inválido \"20X8\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A good line stands before the bad one. If lines were stored as they were read, that first
    // one would be in the table at the end; the count of zero shows it is not.
    gravarArquivo(pasta_.path(), QStringLiteral("ORGAO.TXT"),
                  {linha(86, {{1, QStringLiteral("2018")}, {5, QStringLiteral("01")}}), c.ruim});
    const ResultadoImportacao r =
        importarAuxiliares(conexao(), camara(), pasta_.path(), {QStringLiteral("ORGAO")});
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.mensagens.size(), 1);
    // Header is line 1: the bad line is line 3.
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("Arquivo ORGAO.TXT, linha 3:")))
        << r.mensagens[0].toStdString();
    EXPECT_TRUE(r.mensagens[0].contains(QString::fromUtf8(c.trecho))) << r.mensagens[0].toStdString();
    EXPECT_EQ(contar(QStringLiteral("MAVIK_ORGAO")), 0);
  }
}

// A file is checked whole before any of its lines is stored: its bytes (Windows-1252
// text), its line ends, its trailer's count and its lines' widths. Whatever is wrong, the
// message names the file (and the line) and the table stays as it was.
TEST_F(Importacao, QuadroDoArquivoConferidoAntesDeGravar) {
  const QString l1 =
      linha(86, {{1, QStringLiteral("2018")}, {5, QStringLiteral("01")}, {7, QStringLiteral("CÂMARA")}});
  const QString l2 =
      linha(86, {{1, QStringLiteral("2018")}, {5, QStringLiteral("02")}, {7, QStringLiteral("CÂMARA")}});
  QString comControle = l2;
  // Index 10 is column 11, inside the name that starts at column 7. One character takes the place
  // of another, so the line keeps its 86 and the control byte is all that is wrong with it.
  comControle[10] = QChar(0x01);
  QByteArray binario = conteudo({l1});
  // Six bytes replace six, so the length stays the same. They hold two escape characters, the
  // start of terminal commands such as clearing the screen; the message must list both in
  // hexadecimal, and the loop below checks that neither is printed as it is.
  binario.replace(0, 6, QByteArray("\x1b[2J\x1b]"));
  const struct {
    const char* nome;
    QByteArray bytes;
    QString trecho;
  } casos[] = {
      {"só CR", conteudo({l1, l2}, "\r"),
       QStringLiteral(
           "O arquivo ORGAO.TXT tem um CR sem LF na linha 1: as linhas dos arquivos do PAD terminam em "
           "CR LF.")},
      {"sem finalizador", conteudo({l1, l2}).left(conteudo({l1, l2}).lastIndexOf('\n') - 1),
       QStringLiteral("O arquivo ORGAO.TXT não termina com o finalizador (FINALIZADOR e a quantidade de "
                      "registros em 10 dígitos): a última linha (linha 3) é \"2018")},
      {"contagem", conteudo({l1, l2}, "\r\n", 3),
       QStringLiteral(
           "O arquivo ORGAO.TXT tem 2 linha(s) de dados, mas o finalizador informa 3 registro(s)")},
      {"finalizador no meio", conteudo({l1, QStringLiteral("FINALIZADOR0000000001"), l2}),
       QStringLiteral("Arquivo ORGAO.TXT, linha 3: finalizador antes do fim do arquivo.")},
      {"UTF-8", conteudo({l1, l2}, "\r\n", -1, true),
       QStringLiteral("O arquivo ORGAO.TXT parece gravado em UTF-8 (2 caractere(s) de mais de um byte)")},
      {"byte de controle", conteudo({l1, comControle}),
       QStringLiteral(
           "O arquivo ORGAO.TXT não é um arquivo de texto do PAD: tem 1 byte(s) de controle ou sem uso "
           "no Windows-1252 (linha 3: byte 0x01).")},
      {"binário", binario, QStringLiteral("linha 1: byte 0x1b; linha 1: byte 0x1b")},
      {"linha longa", conteudo({l1, l2 + QLatin1Char('X')}),
       QStringLiteral("Arquivo ORGAO.TXT, linha 3: a linha tem 87 caracteres; o leiaute do arquivo tem 86.")},
  };
  // A good FUNCAO.TXT beside it: the whole import is refused all the same.
  gravarArquivo(
      pasta_.path(), QStringLiteral("FUNCAO.TXT"),
      {linha(86,
             {{1, QStringLiteral("2018")}, {5, QStringLiteral("01")}, {7, QStringLiteral("LEGISLATIVA")}})});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Overwrites the file of the case before, while FUNCAO.TXT stays good throughout; a refusal
    // therefore comes from ORGAO.TXT alone.
    gravarBytes(pasta_.path(), QStringLiteral("ORGAO.TXT"), c.bytes);
    const ResultadoImportacao r = importarAuxiliares(conexao(), camara(), pasta_.path(),
                                                     {QStringLiteral("ORGAO"), QStringLiteral("FUNCAO")});
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].contains(c.trecho)) << r.mensagens[0].toStdString();
    // Nothing of the file reaches the terminal raw.
    for (const QChar ch : r.mensagens[0]) EXPECT_TRUE(ch >= QLatin1Char(' ') || ch == QLatin1Char('\n'));
    EXPECT_EQ(contar(QStringLiteral("MAVIK_ORGAO")), 0);
    EXPECT_EQ(contar(QStringLiteral("MAVIK_FUNCAO")), 0);
  }

  // LF alone between lines is taken, and so is a trailer padded with blanks, followed or
  // not by a line end (as other programs write them).
  for (const char* fim : {"\n", "\r\n"}) {
    SCOPED_TRACE(fim);
    QByteArray bytes = conteudo({l1, l2}, fim);
    // conteudo() leaves the trailer as the last text, so these twenty blanks land on the trailer's
    // own line and the line end after them closes it.
    bytes += QByteArray(20, ' ') + fim;
    gravarBytes(pasta_.path(), QStringLiteral("ORGAO.TXT"), bytes);
    const ResultadoImportacao r =
        importarAuxiliares(conexao(), camara(), pasta_.path(), {QStringLiteral("ORGAO")});
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contar(QStringLiteral("MAVIK_ORGAO")), 2);
    EXPECT_EQ(
        conexao().valor(QStringLiteral("SELECT ORGNOME FROM MAVIK_ORGAO WHERE ORGCOD = '02'")).toString(),
        QStringLiteral("CÂMARA"));
    // Without this the second pass would find both keys already stored, and the count of 2 would
    // hold thanks to the rows of the first pass.
    conexao().executar(QStringLiteral("DELETE FROM MAVIK_ORGAO"));
  }
}

namespace {

// EMPENHO line: organ 01, unit 02, function 04, subfunction 122, programme 0001, action
// 2001, element 319011000000 at 25 (22-24 "000"), resource 0040, number at 48, month at
// 60, amount at 66, sign at 79, resource complements at 726.
QString empenho(const char* numero, const char* mes, qint64 centavos, QChar sinal = QLatin1Char('+')) {
  // The amount goes in without a sign and its sign stands apart, at 79, right after the 13
  // characters from 66 to 78. The twelve digits at 726 are three fields of four, read back below
  // as 1001, 1500 and 0000, and they end the line at 737.
  return linha(737, {{1, QStringLiteral("0102041220001")},
                     {18, QStringLiteral("2001000319011000000")},
                     {37, QStringLiteral("0040")},
                     {48, QString::fromLatin1(numero)},
                     {60, QString::fromLatin1(mes)},
                     {66, valor(centavos)},
                     {79, QString(sinal)},
                     {726, QStringLiteral("100115000000")}});
}

// LIQUIDAC / PAGAMENT line: number at 4, month at 36, year at 38, amount at 42, sign at 55.
QString movimento(const char* numero, const char* mes, const char* ano, qint64 centavos,
                  QChar sinal = QLatin1Char('+')) {
  // Month and year are written as one field of six, "032019" for March 2019. The year is separate
  // from the one in the commitment number, so a commitment of 2018 can have a movement of 2019.
  return linha(60, {{4, QString::fromLatin1(numero)},
                    {36, QString::fromLatin1(mes) + QString::fromLatin1(ano)},
                    {42, valor(centavos)},
                    {55, QString(sinal)}});
}

// The six amounts are, in order, opening balance debit and credit, movement debit and credit,
// closing balance debit and credit, as the columns compared in CincoTabelasDoAnoAnterior show.
QString bver(const char* conta, std::array<qint64, 6> v) {
  QString l = linha(261, {{1, QString::fromLatin1(conta)},
                          {21, QStringLiteral("0001")},
                          {103, QStringLiteral("CAIXA")},
                          {251, QStringLiteral("A07")},
                          {255, QStringLiteral("SDF")}});
  // Columns 25, 38, 51, 64, 77 and 90, the last one ending at 102, just before the name. Each
  // replacement puts 13 characters over 13, so the line stays 261 wide.
  for (int i = 0; i < 6; ++i) l.replace(24 + 13 * i, 13, valor(v[static_cast<size_t>(i)]));
  return l;
}

}  // namespace

// Adds to Importacao a complete, valid set of files for the five tables. The amounts are small and
// chosen so that signs, repeated keys, foreign years and zero rows each leave a visible trace in
// the results; tests that need a bad file write the set first and then spoil one part of it.
class ImportacaoAnterior : public Importacao {
 protected:
  // A full set of previous-year files for a municipality (type 1).
  void gravarConjunto() {
    // In BAL_REC the two amounts from column 25 are budgeted and realised: 1.000,00 and -150,75 on
    // the first line. CARACPEC stands at 228, "000" within "A07000" at 225 on the first line and
    // "101" on the second, so the two lines make two rows.
    const QString p = pasta_.path();
    // A revenue and its deduction share the code, apart by CARACPEC.
    gravarArquivo(p, QStringLiteral("BAL_REC.TXT"),
                  {linha(255, {{1, QStringLiteral("41121250010100000000")},
                               {21, QStringLiteral("0001")},
                               {25, valor(100000) + valor(-15075)},
                               {51, QStringLiteral("0001")},
                               {55, QStringLiteral("IPTU")},
                               {225, QStringLiteral("A07000")},
                               {244, QStringLiteral("000015000000")}}),
                   linha(255, {{1, QStringLiteral("41121250010100000000")},
                               {21, QStringLiteral("0001")},
                               {25, valor(0) + valor(-2000)},
                               {228, QStringLiteral("101")},
                               {244, QStringLiteral("000015000000")}})});
    // Twelve months, January first: 12,34 in January and -150,75 in December.
    const auto receita = [](const QString& caracpec, qint64 janeiro, qint64 dezembro) {
      // The months fill columns 25 to 180, thirteen each, and the ones between January and
      // December are zero. CARACPEC and the organ follow each other at 253 and 256, up to the next
      // field at 260.
      QString l = linha(271, {{1, QStringLiteral("41121250010100000000")},
                              {21, QStringLiteral("0001")},
                              {253, caracpec + QStringLiteral("0001")},
                              {260, QStringLiteral("000015000000")}});
      for (int i = 0; i < 12; ++i)
        l.replace(24 + 13 * i, 13, valor(i == 0 ? janeiro : i == 11 ? dezembro : 0));
      return l;
    };
    // The deduction has the same code as the revenue and a negative January, -5,00; the two must
    // stay separate rows instead of being added.
    gravarArquivo(p, QStringLiteral("RECEITA.TXT"),
                  {receita(QStringLiteral("000"), 1234, -15075), receita(QStringLiteral("101"), -500, 0)});
    // The April line of 10,00 has "-" as its sign and lowers that month. The commitment of 2017 is
    // there to be left out, and 2018000002 has nothing but a December amount, which leaves its
    // first bimester at zero.
    gravarArquivo(p, QStringLiteral("EMPENHO.TXT"),
                  {empenho("2018000001", "01", 10000), empenho("2018000001", "04", 5025),
                   empenho("2018000001", "04", 1000, QLatin1Char('-')), empenho("2017000009", "03", 99999),
                   empenho("2018000002", "12", 100)});
    // The liquidation of March 2019 still counts, in the bimester of its month. The one of
    // 2018999999 has no commitment in EMPENHO.TXT and must not create a row.
    gravarArquivo(p, QStringLiteral("LIQUIDAC.TXT"),
                  {movimento("2018000001", "11", "2018", 3000), movimento("2018000001", "03", "2019", 500),
                   movimento("2018999999", "05", "2018", 7000)});
    gravarArquivo(p, QStringLiteral("PAGAMENT.TXT"),
                  {movimento("2018000001", "02", "2018", 2000),
                   movimento("2018000001", "02", "2018", 250, QLatin1Char('-'))});
    // One account twice, to be added up, and one with six zeros, to be left out: three lines, one
    // row.
    gravarArquivo(p, QStringLiteral("BVER_ENC.TXT"),
                  {bver("11111", {100, 0, 50, 30, 120, 0}), bver("22222", {0, 0, 0, 0, 0, 0}),
                   bver("11111", {1, 2, 3, 4, 5, 6})});
    QString mov = linha(180, {{1, QStringLiteral("11111")}, {21, QStringLiteral("0001")}});
    // A different amount for each month, 0,01 to 0,12, so that a shifted column would show in the
    // first or the last month.
    for (int i = 0; i < 12; ++i) mov.replace(24 + 13 * i, 13, valor(i + 1));
    gravarArquivo(p, QStringLiteral("BVMOVANT_2018.TXT"), {mov});
  }
  // The first row of the query, each column read as an amount and written with two decimals, so
  // that tests compare plain text. A query without rows gives an empty list, which differs from
  // the expected one and so fails the comparison. Codes and names are not for this helper.
  QStringList linhaDe(const QString& sql) {
    QSqlQuery q = conexao().consultar(sql);
    QStringList l;
    if (!q.next()) return l;
    for (int i = 0; i < q.record().count(); ++i) l << Valor::deVariant(q.value(i)).texto(2);
    return l;
  }
};

TEST_F(ImportacaoAnterior, CincoTabelasDoAnoAnterior) {
  gravarConjunto();
  const ResultadoImportacao r = importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior()));
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();

  // Two rows, not one: the revenue and its deduction share the code and the organ, and only
  // CARACPEC separates them.
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BREC_ANT")), 2);
  EXPECT_EQ(linhaDe(QStringLiteral(
                "SELECT RECORCPERANT, RECREALPERANT FROM MAVIK_BREC_ANT WHERE CARACPEC = '000'")),
            (QStringList{QStringLiteral("1000.00"), QStringLiteral("-150.75")}));
  EXPECT_EQ(contar(QStringLiteral("MAVIK_REC_ANT")), 2);
  EXPECT_EQ(linhaDe(QStringLiteral(
                "SELECT RECREALJANPERANT, RECREALDEZPERANT FROM MAVIK_REC_ANT WHERE CARACPEC = '000'")),
            (QStringList{QStringLiteral("12.34"), QStringLiteral("-150.75")}));
  EXPECT_EQ(linhaDe(QStringLiteral("SELECT RECREALJANPERANT FROM MAVIK_REC_ANT WHERE CARACPEC = '101'")),
            (QStringList{QStringLiteral("-5.00")}));

  // Commitment 1: January 100,00; April 50,25 less 10,00. Liquidated in November 2018
  // (bimester 6) and in March 2019 (another year: bimester 1); paid in February 20,00
  // less 2,50. Commitment 2017000009 is not of 2018; 2018999999 was not committed.
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BRUB_ANT")), 2);
  // LIQANTBIM3 is asked for as a check of a bimester without movement: it must be 0.00, not an
  // empty value or an amount meant for another bimester.
  EXPECT_EQ(linhaDe(QStringLiteral(
                "SELECT EMPANTBIM1, EMPANTBIM2, EMPANTBIM6, LIQANTBIM1, LIQANTBIM6, PAGOANTBIM1, "
                "LIQANTBIM3 FROM MAVIK_BRUB_ANT WHERE EMPENHO = '2018000001'")),
            (QStringList{QStringLiteral("100.00"), QStringLiteral("40.25"), QStringLiteral("0.00"),
                         QStringLiteral("5.00"), QStringLiteral("30.00"), QStringLiteral("17.50"),
                         QStringLiteral("0.00")}));
  QSqlQuery q =
      conexao().consultar(QStringLiteral("SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                                         "CATEC, RECURSO, COMPLEMENTO_RECURSO_VINCULADO, "
                                         "FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO, PK_MAVIK_BRUB_ANT FROM "
                                         "MAVIK_BRUB_ANT WHERE EMPENHO = '2018000002'"));
  ASSERT_TRUE(q.next());
  QStringList campos;
  for (int i = 0; i < 11; ++i) campos << q.value(i).toString();
  // The twelve digits of the element come out as fourteen, 319011000000 with two zeros after it.
  // The other codes are copied with their leading zeros, so they must be compared as text.
  EXPECT_EQ(campos.join(QLatin1Char('|')),
            QStringLiteral("01|02|04|122|0001|2001|31901100000000|0040|1001|1500|0000"));
  EXPECT_GT(q.value(11).toLongLong(), 0);

  // Account 11111 twice: amounts added; 22222 all zero: not stored.
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BVER_ANT")), 1);
  // In cents: 100 + 1 = 101, 0 + 2 = 2, 50 + 3 = 53, 30 + 4 = 34, 120 + 5 = 125 and 0 + 6 = 6. All
  // six columns are added, the balances as well as the movements.
  EXPECT_EQ(
      linhaDe(QStringLiteral("SELECT SALANTCDEV, SALANTCCRED, MOVCDEB, MOVCCRED, SALATUCDEV, SALATUCCRED "
                             "FROM MAVIK_BVER_ANT WHERE CODRECEITA = '11111'")),
      (QStringList{QStringLiteral("1.01"), QStringLiteral("0.02"), QStringLiteral("0.53"),
                   QStringLiteral("0.34"), QStringLiteral("1.25"), QStringLiteral("0.06")}));
  EXPECT_EQ(linhaDe(QStringLiteral("SELECT MOVDEBPRIBIM, MOVCRESEXBIM FROM MAVIK_BVMOVANT")),
            (QStringList{QStringLiteral("0.01"), QStringLiteral("0.12")}));

  // Imported again: replaced, not doubled.
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  // The same counts as after the first run. The rows of the owner are taken out before the new
  // ones go in, which is why a failure in between must undo the removal too.
  EXPECT_EQ(contagensAnterior(), (std::map<QString, int>{{QStringLiteral("MAVIK_BREC_ANT"), 2},
                                                         {QStringLiteral("MAVIK_BRUB_ANT"), 2},
                                                         {QStringLiteral("MAVIK_BVER_ANT"), 1},
                                                         {QStringLiteral("MAVIK_BVMOVANT"), 1},
                                                         {QStringLiteral("MAVIK_REC_ANT"), 2}}));
}

TEST_F(ImportacaoAnterior, FalhaDeUmArquivoNaoApagaOAnoAnterior) {
  gravarConjunto();
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  const auto antes = contagensAnterior();
  // Row counts alone would miss rows that were replaced by others. This sum is 100,00, the January
  // amount of 2018000001; the other commitment adds nothing to the first bimester.
  const Valor empenhado = valorDe(QStringLiteral("SELECT SUM(EMPANTBIM1) FROM MAVIK_BRUB_ANT"));

  // `estragar` receives the folder after a good set has been written to it and spoils one thing,
  // on the disk or in the database. `trecho` is the part of the message that names the cause.
  const struct {
    const char* nome;
    std::function<void(const QString&)> estragar;
    const char* trecho;
  } casos[] = {
      {"arquivo ausente",
       [](const QString& p) { QFile::remove(QDir(p).filePath(QStringLiteral("PAGAMENT.TXT"))); },
       "PAGAMENT.TXT não encontrado no diretório especificado"},
      {"valor ilegível",
       [](const QString& p) {
         gravarArquivo(p, QStringLiteral("BVER_ENC.TXT"),
                       {bver("11111", {1, 0, 0, 0, 0, 0}),
                        bver("33333", {1, 0, 0, 0, 0, 0}).replace(30, 1, QLatin1Char('x'))});
       },
       "Arquivo BVER_ENC.TXT, linha 3: valor inválido"},
      {"ano errado",
       [](const QString& p) {
         // No data lines at all: the year in the header is enough to refuse the file.
         gravarArquivo(p, QStringLiteral("BVMOVANT_2018.TXT"), {},
                       cabecalho(kCnpjCamara, QStringLiteral("2017")));
       },
       "Ano do arquivo : 2017"},
      // Every file with CR alone between lines read as a header without data: refused.
      {"só CR",
       [](const QString& p) {
         for (const QString& nome : QDir(p).entryList({QStringLiteral("*.TXT")}, QDir::Files)) {
           QFile f(QDir(p).filePath(nome));
           ASSERT_TRUE(f.open(QIODevice::ReadOnly));
           QByteArray b = f.readAll().replace("\r\n", "\r");
           // Closed before gravarBytes opens the same path again to write over it.
           f.close();
           gravarBytes(p, nome, b);
         }
       },
       "O arquivo BAL_REC.TXT tem um CR sem LF na linha 1"},
      // A ledger file cut short: its trailer is gone.
      {"BVER_ENC cortado",
       [](const QString& p) {
         QFile f(QDir(p).filePath(QStringLiteral("BVER_ENC.TXT")));
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         const QList<QByteArray> linhas = f.readAll().split('\n');
         f.close();
         // Splitting at LF leaves the CR at the end of each piece, so joining with LF restores the
         // CR LF ends. What remains is the header and two accounts, each a whole line; the missing
         // trailer is the only sign that something was cut off.
         gravarBytes(p, QStringLiteral("BVER_ENC.TXT"), linhas.mid(0, 3).join('\n') + '\n');
       },
       "O arquivo BVER_ENC.TXT não termina com o finalizador"},
      {"UTF-8",
       [](const QString& p) {
         // The en dash and the Á are the two multi-byte characters the message counts. The bytes
         // go through gravarBytes because the usual helper would not write UTF-8.
         gravarBytes(p, QStringLiteral("BAL_REC.TXT"),
                     conteudo({linha(255, {{1, QStringLiteral("41121250010100000000")},
                                           {21, QStringLiteral("0001")},
                                           {25, valor(100000) + valor(0)},
                                           {55, QStringLiteral("IPTU – ÁREA URBANA")}})},
                              "\r\n", -1, true));
       },
       "O arquivo BAL_REC.TXT parece gravado em UTF-8 (2 caractere(s) de mais de um byte)"},
      {"linha longa",
       [](const QString& p) {
         // One column more than the 180 of the layout, with the amounts in their proper places:
         // width alone is reason to refuse the line.
         QString mov = linha(181, {{1, QStringLiteral("11111")}, {21, QStringLiteral("0001")}});
         for (int i = 0; i < 12; ++i) mov.replace(24 + 13 * i, 13, valor(i + 1));
         gravarArquivo(p, QStringLiteral("BVMOVANT_2018.TXT"), {mov});
       },
       "Arquivo BVMOVANT_2018.TXT, linha 2: a linha tem 181 caracteres; o leiaute do arquivo tem 180."},
      // The database refuses one row (a check added for the test): its file and line.
      {"registro recusado",
       [this](const QString&) {
         // Firebird applies a new CHECK to later writes, so the stored 11111 row does not hinder
         // it. This is the case where the files are good and the failure comes while storing,
         // after old rows were removed, so it tests the rollback. The constraint is not dropped
         // afterwards; keep this case last.
         conexao().executar(QStringLiteral(
             "ALTER TABLE MAVIK_BVMOVANT ADD CONSTRAINT CK_TESTE CHECK (CODRECEITA <> '11111')"));
       },
       "Arquivo BVMOVANT_2018.TXT, linha 2: o banco de dados recusou o registro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Restores the files that the case before removed or spoiled, so that each case has a single
    // fault.
    gravarConjunto();
    c.estragar(pasta_.path());
    const ResultadoImportacao r =
        importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior()));
    EXPECT_FALSE(r.ok);
    // The messages are joined because a case may give more than one: with CR alone in all the
    // files, the text about BAL_REC.TXT need not be the whole report.
    EXPECT_TRUE(r.mensagens.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.trecho)))
        << r.mensagens.join(QLatin1Char('\n')).toStdString();
    // Each failure, in reading or in storing, must leave the figures of the first import in place:
    // the same rows and the same sum.
    EXPECT_EQ(contagensAnterior(), antes);
    EXPECT_EQ(valorDe(QStringLiteral("SELECT SUM(EMPANTBIM1) FROM MAVIK_BRUB_ANT")), empenhado);
  }
}

TEST_F(ImportacaoAnterior, LimparApagaSoODonoEscolhido) {
  gravarConjunto();
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  // The same type "E" with another code, and the same files: the two owners have equal rows that
  // differ only in CODENTGRP, so a deletion by type alone would take both.
  DonoImportacao outro = camara(1);
  outro.codigo = 5;
  ASSERT_TRUE(importarAnterior(conexao(), outro, pasta_.path(), todos(itensAnterior())).ok);
  // A budget-line row of owner 0 of the same type goes with the choice's rows.
  conexao().executar(QStringLiteral(
      "INSERT INTO MAVIK_BRUB_ANT (PK_MAVIK_BRUB_ANT, EMPENHO, TIPO, CODENTGRP) VALUES (0, 'X', 'E', 0)"));

  const ResultadoImportacao r = limparAnterior(conexao(), camara(1));
  ASSERT_TRUE(r.ok);
  // One entry for each of the five tables; MAVIK_BRUB_ANT is the third.
  ASSERT_EQ(r.arquivos.size(), 5u);
  EXPECT_EQ(r.arquivos[2].tabela, QStringLiteral("MAVIK_BRUB_ANT"));
  // Two commitments of owner 1 and the row of owner 0 inserted above.
  EXPECT_EQ(r.arquivos[2].excluidas, 3);
  // These are the rows of owner 5, a full set; the last check confirms it by the owner's code.
  EXPECT_EQ(contagensAnterior(), (std::map<QString, int>{{QStringLiteral("MAVIK_BREC_ANT"), 2},
                                                         {QStringLiteral("MAVIK_BRUB_ANT"), 2},
                                                         {QStringLiteral("MAVIK_BVER_ANT"), 1},
                                                         {QStringLiteral("MAVIK_BVMOVANT"), 1},
                                                         {QStringLiteral("MAVIK_REC_ANT"), 2}}));
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BVER_ANT"), QStringLiteral(" WHERE CODENTGRP = 5")), 1);
}

TEST_F(ImportacaoAnterior, NumeroLongoDeEmpenhoDeMuitosCapoes) {
  // In 2022 this municipality's numbers are 13 characters (at 45 in EMPENHO, at 1 in
  // LIQUIDAC) and its element is 15 characters at 22.
  DonoImportacao dono = camara(1);
  // Exercise 2022 asks for files of 2021, so the default header would be refused; hence `cab` on
  // each file. The name of the municipality, together with the year, selects the long-number
  // layout.
  dono.exercicio = 2022;
  dono.municipio = QStringLiteral("Muitos Capões");
  const QString cab = cabecalho(kCnpjCamara, QStringLiteral("2021"));
  const QString p = pasta_.path();
  // The number takes columns 45 to 57, starting three before its usual place at 48. The amount and
  // its "+" are written as one piece: 13 characters from 66 and the sign at 79.
  gravarArquivo(p, QStringLiteral("EMPENHO.TXT"),
                {linha(737, {{1, QStringLiteral("0102041220001")},
                             {18, QStringLiteral("2001339030010000001")},
                             {37, QStringLiteral("0040")},
                             {45, QStringLiteral("2021000000123")},
                             {60, QStringLiteral("05")},
                             {66, valor(700) + QLatin1Char('+')}})},
                cab);
  gravarArquivo(p, QStringLiteral("LIQUIDAC.TXT"),
                {linha(60, {{1, QStringLiteral("2021000000123")},
                            {36, QStringLiteral("062021")},
                            {42, valor(300) + QLatin1Char('+')}})},
                cab);
  // Without payments, but the file must be there with a valid header and trailer: a missing
  // PAGAMENT.TXT makes the import fail, as tested above.
  gravarArquivo(p, QStringLiteral("PAGAMENT.TXT"), {}, cab);
  const ResultadoImportacao r = importarAnterior(conexao(), dono, p, {QStringLiteral("BRUB_ANT")});
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  QSqlQuery q = conexao().consultar(
      QStringLiteral("SELECT EMPENHO, CATEC, EMPANTBIM3, LIQANTBIM3 FROM MAVIK_BRUB_ANT"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("2021000000123"));
  // All fifteen characters from column 22 are kept, with no zeros added, unlike the ordinary
  // layout, where twelve from column 25 become fourteen.
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("339030010000001"));
  EXPECT_EQ(Valor::deVariant(q.value(2)).texto(2), QStringLiteral("7.00"));
  EXPECT_EQ(Valor::deVariant(q.value(3)).texto(2), QStringLiteral("3.00"));
  // The liquidation found its commitment by the long number and went into the same row; May and
  // June are both in bimester 3.
  EXPECT_FALSE(q.next());
}

// Another import of the same owner at the same time: another connection has changed the
// owner's rows and not yet committed. This import waits for it and then says that another
// import was running, in Portuguese, leaving the rows as the other one stored them.
TEST_F(ImportacaoAnterior, OutraImportacaoDoMesmoDonoAoMesmoTempo) {
  gravarConjunto();
  DonoImportacao dono = camara(1);
  // The message repeats this text after "para", so the user reads for which owner the imports met.
  dono.descricao = QStringLiteral("a entidade = 1 - CÂMARA");
  // The two ways of colliding: the other connection deletes rows that this import also wants to
  // delete, or inserts a row with the account and organ that the file holds, where there was
  // nothing to delete.
  const struct {
    const char* nome;
    bool comDados;  // the owner's rows there before both
    const char* sql;
    int bvmovant;  // the owner's MAVIK_BVMOVANT rows the other one leaves
  } casos[] = {
      {"a outra apagou", true, "DELETE FROM MAVIK_BVMOVANT WHERE TIPO = 'E' AND CODENTGRP = 1", 0},
      {"a outra incluiu", false,
       "INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES ('11111', '0001', 'E', 1)",
       1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Gives each case the same start, an owner without rows. It must finish before the other
    // connection opens its transaction, or it would be the one to wait.
    ASSERT_TRUE(limparAnterior(conexao(), dono).ok);
    if (c.comDados) {
      ASSERT_TRUE(importarAnterior(conexao(), dono, pasta_.path(), todos(itensAnterior())).ok);
    }
    // What must remain is the state before both, with MAVIK_BVMOVANT as the other connection
    // leaves it. In the first case the other four tables keep their imported rows; in the second
    // they are empty.
    auto esperado = contagensAnterior();
    esperado[QStringLiteral("MAVIK_BVMOVANT")] = c.bvmovant;

    std::atomic<bool> pronta{false};
    std::thread outra([&] {
      // Opened inside the thread, because a Qt SQL connection may be used only in the thread that
      // created it; each needs its own name.
      const auto conectar = [&](const QString& nome) {
        auto cx = std::make_unique<ConexaoFB>(nome);
        cx->definirBanco(banco().caminho());
        cx->definirCredenciais(conexao().credenciais());
        cx->abrir();
        return cx;
      };
      auto cx = conectar(QStringLiteral("outra_importacao"));
      // A second connection does the watching: Firebird freezes the MON$ tables for the length of
      // a transaction, and `cx` has one open that must not end yet.
      auto monitor = conectar(QStringLiteral("monitor_importacao"));
      cx->iniciarTransacao();
      cx->executar(QString::fromLatin1(c.sql));
      // Set only after the statement has run, so the import in the main thread cannot start before
      // there is an uncommitted change for it to meet.
      pronta = true;
      // Committed once this import's transaction is under way (or after 30 s).
      for (int i = 0; i < 300; ++i) {
        // State 1 is a running statement. The query's own text contains 'MAVIK_' and would count
        // itself without the exclusion of the current connection; the statement of `cx` has
        // finished and is no longer running.
        if (monitor
                ->valor(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                       "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING "
                                       "'MAVIK_'"))
                .toInt() > 0)
          break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      // Ends the wait of the import, which now finds the records changed by a committed
      // transaction and has to give up.
      cx->confirmar();
    });
    while (!pronta) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const ResultadoImportacao r = importarAnterior(conexao(), dono, pasta_.path(), todos(itensAnterior()));
    // Joined before the checks: a failed ASSERT leaves the test, and destroying a thread that is
    // still joinable ends the whole program. The thread also uses local variables by reference.
    outra.join();

    EXPECT_FALSE(r.ok);
    const QString texto = r.mensagens.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "Outra importação dos arquivos do ano anterior para a entidade = 1 - CÂMARA estava em andamento ao "
        "mesmo tempo e alterou os mesmos registros: esta operação foi desfeita e não alterou nada.")))
        << texto.toStdString();
    // A key already stored by the other import could pass for a bad line of the file, and a lock
    // conflict for a technical fault. The user must see neither wording.
    EXPECT_FALSE(texto.contains(QStringLiteral("recusou o registro"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_EQ(contagensAnterior(), esperado);
  }
}

// A long import tells its progress and stops on Cancel, reading or storing, with the
// tables as they were.
TEST_F(ImportacaoAnterior, ProgressoECancelar) {
  gravarConjunto();
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  QStringList contas;
  // Accounts 9000000 to 9002999, all different and with amounts other than zero, so that each line
  // becomes a row: repeated accounts would be added up and zero ones left out.
  for (int i = 0; i < 3000; ++i)
    contas << bver(QStringLiteral("9%1").arg(i, 6, 10, QLatin1Char('0')).toLatin1().constData(),
                   {100, 0, 0, 0, 100, 0});
  gravarArquivo(pasta_.path(), QStringLiteral("BVER_ENC.TXT"), contas);
  const auto antes = contagensAnterior();
  // Reading: one look at Cancel per file of a few lines, three for the 3,000 lines of
  // BVER_ENC (at 1,024, 2,048 and the last), nine in all; storing begins at the tenth.
  for (const int aposEventos : {6, 12}) {
    SCOPED_TRACE(aposEventos);
    // The port is not handed to the import; it takes effect by existing in this scope, so each
    // turn gets a new one with its counters at zero.
    teste::InteracaoGravada porta;
    // Five looks belong to the files before BVER_ENC, so 6 cancels at its first one, with lines
    // still to be read. 12 is beyond the nine looks of reading and cancels after some storing has
    // been done, which makes the rollback necessary.
    porta.cancelarAposEventos = aposEventos;
    const ResultadoImportacao r =
        importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior()));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_EQ(contagensAnterior(), antes);
    EXPECT_TRUE(porta.statusGravados.contains(QStringLiteral("Aguarde..importando arquivo BVER_ENC.TXT")));
    // The wait window (its Cancel) opened for the files and closed at the end.
    EXPECT_TRUE(porta.aguardes.contains(QStringLiteral("Aguarde..importando arquivo BVER_ENC.TXT")));
    // With no entries the index is -1 and the answer is "?", so a wait window that never opened
    // cannot pass for one that was closed.
    EXPECT_EQ(porta.aguardes.value(porta.aguardes.size() - 1, QStringLiteral("?")), QString());
    // The storing message must appear for 12 and be absent for 6, which proves that the two turns
    // really stop in different phases.
    EXPECT_EQ(porta.statusGravados.contains(QStringLiteral("Aguarde..gravando a tabela MAVIK_BREC_ANT")),
              aposEventos > 9);
    EXPECT_GT(porta.progressos, 0);
  }
  // Not cancelled: the 3,000 accounts.
  teste::InteracaoGravada porta;
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  // The cancelled turns left the single old account; this run replaces it with the 3,000 new ones.
  EXPECT_EQ(contar(QStringLiteral("MAVIK_BVER_ANT")), 3000);
  EXPECT_TRUE(
      porta.statusGravados.contains(QStringLiteral("Aguarde..importando arquivo BVER_ENC.TXT (100%)")));
}

namespace {

// A port that, when the running import lets events run for the `n`-th time, starts
// another import as a second click on the button would.
class PortaQueReimporta : public teste::InteracaoGravada {
 public:
  PortaQueReimporta(int n, std::function<ResultadoImportacao()> reimportar)
      : n_(n), reimportar_(std::move(reimportar)) {}
  void processarEventos() override {
    // The base class counts first, so `n` = 10 means during the tenth call. Equality, not "at
    // least", keeps the second import to a single start, even if that import lets events run
    // through this same port.
    InteracaoGravada::processarEventos();
    if (eventosProcessados == n_) segunda = reimportar_();
  }
  // Empty until the second import has been started, which lets a test tell "refused" from "never
  // reached".
  std::optional<ResultadoImportacao> segunda;

 private:
  int n_;
  std::function<ResultadoImportacao()> reimportar_;
};

}  // namespace

// An import started while another is storing its rows (its events let the click through)
// is refused; it would otherwise share the first one's transaction and report a success
// that the first one's rollback undoes.
TEST_F(ImportacaoAnterior, SegundaImportacaoDuranteAPrimeiraERecusada) {
  gravarConjunto();
  ASSERT_TRUE(importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior())).ok);
  const auto antes = contagensAnterior();
  // The tenth look at the events is the first while storing (see ProgressoECancelar).
  for (const bool limpar : {false, true}) {
    SCOPED_TRACE(limpar ? "limpar" : "importar");
    // Runs inside the first import's own call, on the same thread and connection, so the refusal
    // must return at once: waiting for the first import here would never end.
    PortaQueReimporta porta(10, [&] {
      return limpar ? limparAnterior(conexao(), camara(1))
                    : importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior()));
    });
    const ResultadoImportacao r =
        importarAnterior(conexao(), camara(1), pasta_.path(), todos(itensAnterior()));
    EXPECT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    // Checked with ASSERT before the value is used. It would fail if the import let events run
    // fewer than ten times, in which case nothing would have been tested.
    ASSERT_TRUE(porta.segunda.has_value());
    EXPECT_FALSE(porta.segunda->ok);
    EXPECT_EQ(
        porta.segunda->mensagens,
        QStringList{QStringLiteral("Já há uma importação em andamento neste programa; aguarde o seu fim.")});
    // The first import replaced the rows with those of the same files, so the counts are equal
    // again. In the cleaning turn they also show that the refused cleaning deleted nothing.
    EXPECT_EQ(contagensAnterior(), antes);
  }
}
