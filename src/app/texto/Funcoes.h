#pragma once
// Every helper the writers and screens use to build fields and talk to the person.

#include "app/texto/FuncoesDocumento.h"
#include "app/texto/FuncoesGerais.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "app/Mensagens.h"
#include "app/texto/Valor.h"
