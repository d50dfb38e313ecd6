/*
 * Builds a complete demo installation under one folder: databases for two years, a separate PCASP
 * database, output folders and the KLOV.INI that points to them. gerarDemo drives everything in a
 * fixed order. It generates the previous year first, because its unpaid commitments and closing
 * balances are handed to the current year's generator. Both years share the same entities, CNPJs
 * and output paths. When asked, it ends by producing last year's transmitted files, which needs
 * both the finished databases and an INI of that year.
 */
#include "GeradorDemo.h"

#include "DemoAnoAnterior.h"
#include "DemoLicitacon.h"
#include "DemoMovimento.h"

#include "app/banco/ConexaoFB.h"
#include "app/banco/EsquemaBanco.h"
#include "app/erros/Erros.h"
#include "app/texto/ArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace mavik::demo {
namespace {

const QString kMunicipio = QStringLiteral("São Valentim das Araucárias");
// Plain ASCII without spaces, as it becomes part of the database paths and of the base path
// written to KLOV.INI.
const QString kPastaCidade = QStringLiteral("Sao_Valentim_das_Araucarias");

struct EntidadeDemo {
  int codigo;
  QString nome;
  int tipo;
  int codMunTce;
};

// The order matters: position i here goes with position i of the CNPJ list, and the first CNPJ
// also identifies the municipality in CADCLI. The loops over both count to a literal 4, so a new
// entity means changing them too.
const EntidadeDemo kEntidades[] = {
    {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO VALENTIM DAS ARAUCÁRIAS"), 1, 8917},
    {2, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES DE SÃO VALENTIM DAS ARAUCÁRIAS"), 2, 8917},
    {3, QStringLiteral("FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES - FAPS"), 8, 8917},
    {4, QStringLiteral("SERVIÇO AUTÔNOMO MUNICIPAL DE ÁGUA E ESGOTO - SAMAE"), 4, 8917},
};

// Modulo 11 check digit over the first n digits. For 112223330001 and the first weights the sum is
// 102, the remainder 3 and the digit 8. Remainders 0 and 1 give 0, as 11 minus them would not fit
// in one digit.
int digitoCnpj(const QString& numeros, const int* pesos, int n) {
  int soma = 0;
  for (int i = 0; i < n; ++i) soma += numeros.at(i).digitValue() * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

void escreverTexto(const QString& caminho, const QString& texto) {
  ArquivoTexto f(caminho);
  f.gravarBytes(texto.toUtf8());
  f.confirmar();
}

void criarPasta(const QString& caminho) {
  // mkpath creates missing parents and also succeeds when the folder already exists, so the demo
  // can be generated again in the same place.
  if (!QDir().mkpath(caminho))
    throw ErroMavik(QStringLiteral("Não é possível criar o diretório: ") + caminho);
}

QString comBarra(QString caminho) {
  // The test avoids a double slash when the path is a root such as "/", which already ends in one.
  if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
  return caminho;
}

// A fresh database file with the whole structure.
void criarBancoComEsquema(const QString& arquivo, const Credenciais& credenciais, ConexaoFB& conexao) {
  // The result is ignored, since on a first run there is no file to remove. Any earlier database
  // at this path is lost. The connection is left open for the caller, with the structure applied.
  QFile::remove(arquivo);
  criarBancoDados(arquivo, credenciais);
  conexao.definirBanco(arquivo);
  conexao.definirCredenciais(credenciais);
  conexao.abrir();
  aplicarEsquema(conexao);
}

// Fills the registration tables of one year's database in a single transaction. It needs a CNPJ
// for each of the four entities, and the output folders already set in r, because MAVIK_PARAM
// stores them.
void preencherCadastros(ConexaoFB& c, int ano, const QStringList& cnpjs, const ResultadoDemo& r) {
  TransacaoFB t(c);
  c.executar(
      QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, CLNT1, CID, EST, CGC, ENDERE, EMPRESA, SEMXML, "
                     "CARREGA_XML, CONTROLE_RESERVA, PCASP, ORDCRE, CICLO_PPA, CIDADE_IBGE, HABITANTES, DB) "
                     "VALUES (0, ?, ?, ?, 'RS', ?, ?, 1, 'N', 'N', 'S', 'S', 'N', ?, '4399901', 12873, 0)"),
      {QString::number(ano), QStringLiteral("MUNICÍPIO DE SÃO VALENTIM DAS ARAUCÁRIAS"),
       QStringLiteral("São Valentim das Araucárias"), cnpjPontuado(cnpjs.at(0)),
       QStringLiteral("Praça da Matriz, 120 - Centro"), ano - ((ano - 2022) % 4)});

  for (int i = 0; i < 4; ++i) {
    const EntidadeDemo& e = kEntidades[i];
    c.executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, INCORPORADO, CODMUNTCE, "
                              "CODAUDESP, DB) VALUES (?, ?, ?, ?, 'N', ?, ?, 0)"),
               {e.codigo, e.nome, cnpjPontuado(cnpjs.at(i)), e.tipo, e.codMunTce, e.codigo});
  }
  c.executar(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO, DB) VALUES (1, 'Consolidado', 0)"));
  // Puts the four entities into group 1, the consolidated one created just above.
  for (int i = 0; i < 4; ++i)
    c.executar(QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, GRUPO, EMPRESA, DB) VALUES (0, 1, ?, 0)"),
               {kEntidades[i].codigo});

  c.executar(
      QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO, VALOR, DB) "
                     "VALUES (0, 'CONTAS', 'RECEITA_DETALHE', 'S', 0)"));
  c.executar(
      QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO, VALOR, DB) "
                     "VALUES (0, 'CONTAS', 'CTA_PAG_DESCO', 'S', 0)"));

  c.executar(QStringLiteral(
                 "INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, "
                 "LICANO, MUNICIPIO, CONTRATO_PAD, FORMA_IMPORTA_ARQAUX, PATH_ARQUIVO_EXEC_UG, "
                 "PATH_ARQUIVO_EXEC_GRP, PATH_ARQUIVO_MGS_UG, COMPRIMIR_ARQ_PDF, DB) "
                 "VALUES (0, 'C', 'F', 'C', 'S', '000', ?, ?, 'C', 'N', ?, ?, ?, 'N', 0)"),
             {QString::number(ano), QStringLiteral("SAO VALENTIM DAS ARAUCARIAS"), r.pastaSaidaPad,
              r.pastaSaidaPad, r.pastaSaidaMgs});
  t.confirmar();
}

}  // namespace

// Expects exactly 12 digits and returns 14. The second digit is computed over 13, the first check
// digit included, so the two steps cannot be swapped: 112223330001 gains 8, then 1.
QString cnpjComDigitos(const QString& base12) {
  static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  QString n = base12;
  n += QString::number(digitoCnpj(n, p1, 12));
  n += QString::number(digitoCnpj(n, p2, 13));
  return n;
}

// Expects all 14 digits: 11222333000181 becomes 11.222.333/0001-81.
QString cnpjPontuado(const QString& c) {
  return QStringLiteral("%1.%2.%3/%4-%5")
      .arg(c.mid(0, 2), c.mid(2, 3), c.mid(5, 3), c.mid(8, 4), c.mid(12, 2));
}

// Rejects bad options before touching the disk. After that, databases already at the target paths
// are replaced, and the returned result lists the paths and the current year's summary.
ResultadoDemo gerarDemo(const OpcoesDemo& opcoes, const Credenciais& credenciais) {
  if (opcoes.pasta.isEmpty()) throw ErroMavik(QStringLiteral("Informe a pasta do demonstrativo."));
  if (opcoes.ano < 2000 || opcoes.ano > 2099) throw ErroMavik(QStringLiteral("Ano inválido."));
  if (opcoes.escala < 1) throw ErroMavik(QStringLiteral("A escala deve ser 1 ou mais."));

  // Made absolute because paths built from it are stored in KLOV.INI and in the databases, where a
  // relative one would depend on the folder a program starts in.
  const QString raiz = comBarra(QDir(opcoes.pasta).absolutePath());
  // The suite's usual layout: <root>/KLOV_8/Cidades/<city>/ARQ<year>/, TABDEF beside Cidades.
  const QString baseDados = raiz + QStringLiteral("KLOV_8/Cidades/") + kPastaCidade + QLatin1Char('/');
  const QString pastaAtual = baseDados + QStringLiteral("ARQ%1/").arg(opcoes.ano);
  const QString pastaAnterior = baseDados + QStringLiteral("ARQ%1/").arg(opcoes.ano - 1);
  const QString pastaTabdef = raiz + QStringLiteral("KLOV_8/TABDEF/");

  ResultadoDemo r;
  r.klovIni = raiz + QStringLiteral("KLOV.INI");
  r.bancoAtual = pastaAtual + QStringLiteral("KLOV%1.FDB").arg(opcoes.ano);
  r.bancoAnterior = pastaAnterior + QStringLiteral("KLOV%1.FDB").arg(opcoes.ano - 1);
  r.bancoPcasp = pastaTabdef + QStringLiteral("TCE_PCASP.FDB");
  r.pastaSaidaPad = raiz + QStringLiteral("saida/PAD");
  r.pastaSaidaMgs = raiz + QStringLiteral("saida/MGS");
  for (const QString& p : {pastaAtual, pastaAnterior, pastaTabdef, r.pastaSaidaPad, r.pastaSaidaMgs})
    criarPasta(p);

  // Deterministic CNPJ roots: the same seed gives the same municipality.
  QRandomGenerator aleatorio(opcoes.semente);
  QStringList cnpjs;
  for (int i = 0; i < 4; ++i) {
    // Eight digits for the root, then 0001 for the branch, make the 12 that cnpjComDigitos
    // expects. The roots are drawn once, so an entity has the same CNPJ in both years.
    const QString raizCnpj =
        QStringLiteral("%1").arg(aleatorio.bounded(10000000, 99999999), 8, 10, QLatin1Char('0'));
    cnpjs << cnpjComDigitos(raizCnpj + QStringLiteral("0001"));
  }

  QVector<EntidadeMovimento> entidades;
  for (const EntidadeDemo& e : kEntidades) entidades.push_back({e.codigo, e.tipo, e.nome});
  // The previous year first: what it leaves unpaid is carried into the current year.
  ResumoMovimento anterior;
  {
    // The block limits the connection's life to this year; only the summary in anterior outlives
    // it.
    ConexaoFB banco;
    criarBancoComEsquema(r.bancoAnterior, credenciais, banco);
    preencherCadastros(banco, opcoes.ano - 1, cnpjs, r);
    // Its scale is capped: the previous year feeds balances and the carried-over
    // commitments, and a large benchmark scale would only double the generation time.
    anterior =
        gerarMovimento(banco, opcoes.ano - 1, opcoes.semente, std::min(opcoes.escala, 10), entidades, {});
  }
  {
    ConexaoFB atual;
    criarBancoComEsquema(r.bancoAtual, credenciais, atual);
    preencherCadastros(atual, opcoes.ano, cnpjs, r);
    // The current year opens its ledger with the previous year's closing balances.
    r.movimento = gerarMovimento(atual, opcoes.ano, opcoes.semente, opcoes.escala, entidades, anterior.restos,
                                 anterior.saldosFinais);
    // Comes after gerarMovimento, on the same open connection, once the year's movement has been
    // generated.
    gerarLicitacon(atual, opcoes.ano, raiz + QStringLiteral("saida/LICITACON"),
                   pastaAtual + QStringLiteral("MAVIKPARAM.ini"));
    // The carry-over lists only serve to open a following year, and none is generated after this
    // one.
    r.movimento.restos.clear();
    r.movimento.saldosFinais.clear();
  }
  // This database is only created here; unlike the yearly ones it does not go through
  // aplicarEsquema.
  QFile::remove(r.bancoPcasp);
  criarBancoDados(r.bancoPcasp, credenciais);
  escreverTexto(r.klovIni, textoKlovIni(opcoes.ano, baseDados));

  if (opcoes.anoAnteriorTransmitido) {
    // Last year's run reads the same folders through a KLOV.INI of its own year.
    QTemporaryDir temporaria;
    if (!temporaria.isValid()) throw ErroMavik(QStringLiteral("Pasta temporária indisponível."));
    // The folder and this INI are deleted when temporaria goes out of scope, so the call that
    // reads it must finish inside this block. The KLOV.INI in the root keeps the current year.
    const QString iniAnterior = temporaria.filePath(QStringLiteral("KLOV.INI"));
    escreverTexto(iniAnterior, textoKlovIni(opcoes.ano - 1, baseDados));
    QList<int> codigos;
    for (const EntidadeDemo& e : kEntidades) codigos << e.codigo;
    gravarAnoAnteriorTransmitido(iniAnterior, codigos, 1);
    // Set only in this branch, so it stays empty when no transmission was asked for. For 2025 it
    // ends in 2024_MES_12.
    r.pastaAnoAnterior = r.pastaSaidaPad + QStringLiteral("/%1_MES_12").arg(opcoes.ano - 1);
  }
  return r;
}

QString textoKlovIni(int ano, const QString& baseDados) {
  // The path separator tells the platform: a slash gives LINUX, so other Unix systems are also
  // written as LINUX.
  const QString so =
      QDir::separator() == QLatin1Char('/') ? QStringLiteral("LINUX") : QStringLiteral("WINDOWS");
  QString ini;
  QTextStream s(&ini);
  s << "[KLOV]\r\n"
    << "Ano=" << ano << "\r\n"
    << "Servidor=\r\n"
    << "SO_Servidor=" << so << "\r\n"
    << "Caminho_Base_Dados=" << QDir::toNativeSeparators(baseDados) << "\r\n"
    << "Diretorio_Servidor=" << QDir::toNativeSeparators(baseDados) << "\r\n"
    << "DLL=fbclient.dll\r\n"
    << "TERMINAL_SERVICES=N\r\n"
    << "TERMINAL_SERVICES_INSTALL_QUENDARI_CIDADE_KLOV_EXES=N\r\n"
    << "Tipo=TERMINAL\r\n";
  // The stream is still alive when ini is returned, so pending text has to be pushed into the
  // string first.
  s.flush();
  return ini;
}

}  // namespace mavik::demo
