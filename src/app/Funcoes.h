#pragma once
// Every helper the writers and screens use to build fields and talk to the person.

#include "app/FuncoesDocumento.h"
#include "app/FuncoesGerais.h"
#include "app/FuncoesNumero.h"
#include "app/FuncoesTexto.h"
#include "app/Mensagens.h"
#include "app/Valor.h"
