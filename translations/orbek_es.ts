<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>BaseConciliacao</name>
    <message>
        <source>Importação cancelada: nada foi gravado.</source>
        <translation>Importación cancelada: no se grabó nada.</translation>
    </message>
    <message>
        <source>O extrato %1 não foi encontrado.</source>
        <translation>El extracto %1 no fue encontrado.</translation>
    </message>
    <message>
        <source>O movimento %1 já foi conciliado por outro usuário. Abra o extrato de novo.</source>
        <translation>El movimiento %1 ya fue conciliado por otro usuario. Abra el extracto de nuevo.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato não tem movimento para conciliar.</source>
        <translation>La línea %1 del extracto no tiene movimiento para conciliar.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato já foi conciliada por outro usuário. Abra o extrato de novo.</source>
        <translation>La línea %1 del extracto ya fue conciliada por otro usuario. Abra el extracto de nuevo.</translation>
    </message>
    <message>
        <source>O movimento %1 não existe mais.</source>
        <translation>El movimiento %1 ya no existe.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato não está conciliada.</source>
        <translation>La línea %1 del extracto no está conciliada.</translation>
    </message>
</context>
<context>
    <name>BlockRunner</name>
    <message>
        <source>A rotina %1 não existe.</source>
        <translation>La rutina %1 no existe.</translation>
    </message>
    <message>
        <source>O parâmetro %1 não foi informado.</source>
        <translation>El parámetro %1 no fue informado.</translation>
    </message>
</context>
<context>
    <name>CalendarButton</name>
    <message>
        <source>Calendário</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Escolher a data no calendário (Alt+↓)</source>
        <translation>Elegir la fecha en el calendario (Alt+↓)</translation>
    </message>
</context>
<context>
    <name>Conciliacao</name>
    <message>
        <source>conciliada automaticamente</source>
        <translation>conciliada automáticamente</translation>
    </message>
    <message>
        <source>sugerida</source>
        <translation>sugerida</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>sem correspondência</source>
        <translation>sin correspondencia</translation>
    </message>
    <message>
        <source>conciliada</source>
        <translation>conciliada</translation>
    </message>
    <message>
        <source>A linha %1 do extrato já está conciliada.</source>
        <translation>La línea %1 del extracto ya está conciliada.</translation>
    </message>
    <message>
        <source>Escolha ao menos um movimento.</source>
        <translation>Elija al menos un movimiento.</translation>
    </message>
    <message>
        <source>O movimento %1 não está entre os movimentos em aberto da conta.</source>
        <translation>El movimiento %1 no está entre los movimientos abiertos de la cuenta.</translation>
    </message>
    <message>
        <source>O movimento %1 foi escolhido duas vezes.</source>
        <translation>El movimiento %1 fue elegido dos veces.</translation>
    </message>
    <message>
        <source>O movimento %1 é um crédito e a linha do extrato é um débito.</source>
        <translation>El movimiento %1 es un crédito y la línea del extracto es un débito.</translation>
    </message>
    <message>
        <source>O movimento %1 é um débito e a linha do extrato é um crédito.</source>
        <translation>El movimiento %1 es un débito y la línea del extracto es un crédito.</translation>
    </message>
    <message>
        <source>O movimento %1 já está na linha %2 do extrato.</source>
        <translation>El movimiento %1 ya está en la línea %2 del extracto.</translation>
    </message>
    <message>
        <source>A soma dos movimentos escolhidos (%1) difere do valor da linha (%2).</source>
        <translation>La suma de los movimientos elegidos (%1) difiere del importe de la línea (%2).</translation>
    </message>
</context>
<context>
    <name>CriterionCheck</name>
    <message>
        <source>Não é permitido no critério: %1</source>
        <translation>No se permite en el criterio: %1</translation>
    </message>
    <message>
        <source>comentários</source>
        <translation>comentarios</translation>
    </message>
    <message>
        <source>um critério tão longo</source>
        <translation>un criterio tan largo</translation>
    </message>
    <message>
        <source>mais de %1 parênteses aninhados</source>
        <translation>más de %1 paréntesis anidados</translation>
    </message>
    <message>
        <source>ponto e vírgula</source>
        <translation>punto y coma</translation>
    </message>
    <message>
        <source>subconsultas</source>
        <translation>subconsultas</translation>
    </message>
    <message>
        <source>parâmetros (:%1)</source>
        <translation>parámetros (:%1)</translation>
    </message>
    <message>
        <source>esta construção</source>
        <translation>esta construcción</translation>
    </message>
    <message>
        <source>nomes qualificados (%1)</source>
        <translation>nombres calificados (%1)</translation>
    </message>
    <message>
        <source>o nome %1, que não é uma coluna da lista</source>
        <translation>el nombre %1, que no es una columna de la lista</translation>
    </message>
    <message>
        <source>a rotina %1</source>
        <translation>la rutina %1</translation>
    </message>
    <message>
        <source>um critério de mais de %1 caracteres</source>
        <translation>un criterio de más de %1 caracteres</translation>
    </message>
    <message>
        <source>O critério termina dentro de um texto, nome ou comentário.</source>
        <translation>El criterio termina dentro de un texto, nombre o comentario.</translation>
    </message>
    <message>
        <source>texto depois da condição (%1)</source>
        <translation>texto después de la condición (%1)</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Já existe um banco de dados com o nome &apos;%1&apos; nesta sessão.</source>
        <translation>Ya existe una base de datos con el nombre &apos;%1&apos; en esta sesión.</translation>
    </message>
    <message>
        <source>Não é possível alterar os parâmetros de um banco de dados conectado.</source>
        <translation>No es posible cambiar los parámetros de una base de datos conectada.</translation>
    </message>
    <message>
        <source>Driver de banco de dados &apos;%1&apos; não encontrado.</source>
        <translation>Controlador de base de datos &apos;%1&apos; no encontrado.</translation>
    </message>
    <message>
        <source>O banco de dados &apos;%1&apos; não está conectado.</source>
        <translation>La base de datos &apos;%1&apos; no está conectada.</translation>
    </message>
</context>
<context>
    <name>DatabaseError</name>
    <message>
        <source>Já existe um registro com a mesma chave.</source>
        <translation>Ya existe un registro con la misma clave.</translation>
    </message>
    <message>
        <source>Já existe um registro com a mesma chave (%1).</source>
        <translation>Ya existe un registro con la misma clave (%1).</translation>
    </message>
    <message>
        <source>O registro faz referência a um registro que não existe, ou ainda é referenciado por outro.</source>
        <translation>El registro hace referencia a un registro que no existe, o aún es referenciado por otro.</translation>
    </message>
    <message>
        <source>Um campo obrigatório não foi preenchido.</source>
        <translation>Un campo obligatorio no fue completado.</translation>
    </message>
    <message>
        <source>O campo %1 é obrigatório.</source>
        <translation>El campo %1 es obligatorio.</translation>
    </message>
    <message>
        <source>Um valor não atende às regras da tabela.</source>
        <translation>Un valor no cumple las reglas de la tabla.</translation>
    </message>
    <message>
        <source>Um valor não atende às regras da tabela (%1).</source>
        <translation>Un valor no cumple las reglas de la tabla (%1).</translation>
    </message>
    <message>
        <source>O banco de dados está em uso por outro usuário. Tente novamente.</source>
        <translation>La base de datos está en uso por otro usuario. Intente nuevamente.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados.</source>
        <translation>No fue posible abrir la base de datos.</translation>
    </message>
    <message>
        <source>Memória insuficiente para executar o comando.</source>
        <translation>Memoria insuficiente para ejecutar el comando.</translation>
    </message>
    <message>
        <source>Valor grande demais para o banco de dados.</source>
        <translation>Valor demasiado grande para la base de datos.</translation>
    </message>
    <message>
        <source>Comando SQL inválido: %1</source>
        <translation>Comando SQL no válido: %1</translation>
    </message>
    <message>
        <source>Erro do banco de dados: %1</source>
        <translation>Error de la base de datos: %1</translation>
    </message>
    <message>
        <source>Erro interno do banco de dados: %1</source>
        <translation>Error interno de la base de datos: %1</translation>
    </message>
    <message>
        <source>Erro desconhecido em uma função do banco de dados.</source>
        <translation>Error desconocido en una función de la base de datos.</translation>
    </message>
    <message>
        <source>Outro usuário está alterando este registro neste momento. Aguarde alguns instantes e tente novamente.</source>
        <translation>Otro usuario está modificando este registro en este momento. Espere unos instantes e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>O banco de dados demorou demais para responder e o comando foi cancelado. Tente novamente; se continuar, avise o administrador do sistema.</source>
        <translation>La base de datos tardó demasiado en responder y el comando fue cancelado. Inténtelo de nuevo; si continúa, avise al administrador del sistema.</translation>
    </message>
    <message>
        <source>Erro de leitura ou gravação no banco de dados. Verifique o disco ou a rede e tente novamente.</source>
        <translation>Error de lectura o escritura en la base de datos. Verifique el disco o la red e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente.</source>
        <translation>El disco de la base de datos está lleno: no se grabó nada. Libere espacio en el disco e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura: nada foi gravado. Peça ao administrador do sistema permissão de gravação no arquivo e na sua pasta.</source>
        <translation>La base de datos es de solo lectura: no se grabó nada. Pida al administrador del sistema permiso de escritura en el archivo y en su carpeta.</translation>
    </message>
    <message>
        <source>Você não tem permissão para esta operação no banco de dados. Peça acesso ao administrador do sistema.</source>
        <translation>Usted no tiene permiso para esta operación en la base de datos. Pida acceso al administrador del sistema.</translation>
    </message>
    <message>
        <source>O arquivo do banco de dados está danificado. Não continue trabalhando nele: avise o administrador do sistema para restaurar a cópia de segurança.</source>
        <translation>El archivo de la base de datos está dañado. No siga trabajando en él: avise al administrador del sistema para que restaure la copia de seguridad.</translation>
    </message>
    <message>
        <source>Um valor informado não tem o formato que o banco de dados espera (um número, uma data ou um texto). Confira o que foi digitado.</source>
        <translation>Un valor informado no tiene el formato que la base de datos espera (un número, una fecha o un texto). Verifique lo que se escribió.</translation>
    </message>
</context>
<context>
    <name>DbDateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; no es un valor válido para el campo &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>GridLocalizer</name>
    <message>
        <source>O arquivo de traduções da grade %1 não pôde ser lido: %2</source>
        <translation>No se pudo leer el archivo de traducciones de la grilla %1: %2</translation>
    </message>
    <message>
        <source>o texto não está em UTF-8.</source>
        <translation>el texto no está en UTF-8.</translation>
    </message>
    <message>
        <source>linha %1: nome de idioma inválido.</source>
        <translation>línea %1: nombre de idioma no válido.</translation>
    </message>
    <message>
        <source>linha %1: esperava-se &quot;Identificador=texto&quot;.</source>
        <translation>línea %1: se esperaba &quot;Identificador=texto&quot;.</translation>
    </message>
    <message>
        <source>linha %1: texto fora da seção de um idioma.</source>
        <translation>línea %1: texto fuera de la sección de un idioma.</translation>
    </message>
</context>
<context>
    <name>LeituraExtrato</name>
    <message>
        <source>código do banco</source>
        <translation>código del banco</translation>
    </message>
    <message>
        <source>lote de serviço</source>
        <translation>lote de servicio</translation>
    </message>
    <message>
        <source>tipo de registro</source>
        <translation>tipo de registro</translation>
    </message>
    <message>
        <source>tipo de inscrição da empresa</source>
        <translation>tipo de inscripción de la empresa</translation>
    </message>
    <message>
        <source>inscrição da empresa</source>
        <translation>inscripción de la empresa</translation>
    </message>
    <message>
        <source>convênio</source>
        <translation>convenio</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>sucursal</translation>
    </message>
    <message>
        <source>dígito da agência</source>
        <translation>dígito de la sucursal</translation>
    </message>
    <message>
        <source>conta corrente</source>
        <translation>cuenta corriente</translation>
    </message>
    <message>
        <source>dígito da conta</source>
        <translation>dígito de la cuenta</translation>
    </message>
    <message>
        <source>dígito da agência/conta</source>
        <translation>dígito de la sucursal/cuenta</translation>
    </message>
    <message>
        <source>nome da empresa</source>
        <translation>nombre de la empresa</translation>
    </message>
    <message>
        <source>nome do banco</source>
        <translation>nombre del banco</translation>
    </message>
    <message>
        <source>código remessa/retorno</source>
        <translation>código de remesa/retorno</translation>
    </message>
    <message>
        <source>data de geração do arquivo</source>
        <translation>fecha de generación del archivo</translation>
    </message>
    <message>
        <source>hora de geração do arquivo</source>
        <translation>hora de generación del archivo</translation>
    </message>
    <message>
        <source>número sequencial do arquivo</source>
        <translation>número secuencial del archivo</translation>
    </message>
    <message>
        <source>versão do leiaute do arquivo</source>
        <translation>versión del layout del archivo</translation>
    </message>
    <message>
        <source>densidade de gravação</source>
        <translation>densidad de grabación</translation>
    </message>
    <message>
        <source>reservado ao banco</source>
        <translation>reservado al banco</translation>
    </message>
    <message>
        <source>reservado à empresa</source>
        <translation>reservado a la empresa</translation>
    </message>
    <message>
        <source>tipo de operação</source>
        <translation>tipo de operación</translation>
    </message>
    <message>
        <source>tipo de serviço</source>
        <translation>tipo de servicio</translation>
    </message>
    <message>
        <source>forma de lançamento</source>
        <translation>forma de movimiento</translation>
    </message>
    <message>
        <source>versão do leiaute do lote</source>
        <translation>versión del layout del lote</translation>
    </message>
    <message>
        <source>data do saldo inicial</source>
        <translation>fecha del saldo inicial</translation>
    </message>
    <message>
        <source>valor do saldo inicial</source>
        <translation>importe del saldo inicial</translation>
    </message>
    <message>
        <source>situação do saldo inicial</source>
        <translation>situación del saldo inicial</translation>
    </message>
    <message>
        <source>posição do saldo inicial</source>
        <translation>posición del saldo inicial</translation>
    </message>
    <message>
        <source>moeda</source>
        <translation>moneda</translation>
    </message>
    <message>
        <source>número de sequência do extrato</source>
        <translation>número de secuencia del extracto</translation>
    </message>
    <message>
        <source>número sequencial do registro no lote</source>
        <translation>número secuencial del registro en el lote</translation>
    </message>
    <message>
        <source>código do segmento</source>
        <translation>código del segmento</translation>
    </message>
    <message>
        <source>natureza do lançamento</source>
        <translation>naturaleza del movimiento</translation>
    </message>
    <message>
        <source>tipo do complemento</source>
        <translation>tipo del complemento</translation>
    </message>
    <message>
        <source>complemento do lançamento</source>
        <translation>complemento del movimiento</translation>
    </message>
    <message>
        <source>identificação de isenção da CPMF</source>
        <translation>identificación de exención de la CPMF</translation>
    </message>
    <message>
        <source>data contábil</source>
        <translation>fecha contable</translation>
    </message>
    <message>
        <source>data do lançamento</source>
        <translation>fecha del movimiento</translation>
    </message>
    <message>
        <source>valor do lançamento</source>
        <translation>importe del movimiento</translation>
    </message>
    <message>
        <source>tipo do lançamento</source>
        <translation>tipo del movimiento</translation>
    </message>
    <message>
        <source>categoria do lançamento</source>
        <translation>categoría del movimiento</translation>
    </message>
    <message>
        <source>código do histórico no banco</source>
        <translation>código del concepto en el banco</translation>
    </message>
    <message>
        <source>histórico do lançamento no banco</source>
        <translation>concepto del movimiento en el banco</translation>
    </message>
    <message>
        <source>número do documento/complemento</source>
        <translation>número de documento/complemento</translation>
    </message>
    <message>
        <source>saldo bloqueado acima de 24 horas</source>
        <translation>saldo bloqueado más de 24 horas</translation>
    </message>
    <message>
        <source>limite da conta</source>
        <translation>límite de la cuenta</translation>
    </message>
    <message>
        <source>saldo bloqueado até 24 horas</source>
        <translation>saldo bloqueado hasta 24 horas</translation>
    </message>
    <message>
        <source>data do saldo final</source>
        <translation>fecha del saldo final</translation>
    </message>
    <message>
        <source>valor do saldo final</source>
        <translation>importe del saldo final</translation>
    </message>
    <message>
        <source>situação do saldo final</source>
        <translation>situación del saldo final</translation>
    </message>
    <message>
        <source>posição do saldo final</source>
        <translation>posición del saldo final</translation>
    </message>
    <message>
        <source>quantidade de registros do lote</source>
        <translation>cantidad de registros del lote</translation>
    </message>
    <message>
        <source>somatória dos valores a débito</source>
        <translation>suma de los importes al débito</translation>
    </message>
    <message>
        <source>somatória dos valores a crédito</source>
        <translation>suma de los importes al crédito</translation>
    </message>
    <message>
        <source>quantidade de lotes do arquivo</source>
        <translation>cantidad de lotes del archivo</translation>
    </message>
    <message>
        <source>quantidade de registros do arquivo</source>
        <translation>cantidad de registros del archivo</translation>
    </message>
    <message>
        <source>quantidade de contas para conciliação</source>
        <translation>cantidad de cuentas para conciliación</translation>
    </message>
    <message>
        <source>%1 (posições %2 a %3) %4</source>
        <translation>%1 (posiciones %2 a %3) %4</translation>
    </message>
    <message>
        <source>deveria ter só algarismos e traz &quot;%1&quot;</source>
        <translation>debería tener solo dígitos y trae &quot;%1&quot;</translation>
    </message>
    <message>
        <source>não é uma data válida (DDMMAAAA): &quot;%1&quot;</source>
        <translation>no es una fecha válida (DDMMAAAA): &quot;%1&quot;</translation>
    </message>
    <message>
        <source>deveria ser D (devedor) ou C (credor) e traz &quot;%1&quot;</source>
        <translation>debería ser D (deudor) o C (acreedor) y trae &quot;%1&quot;</translation>
    </message>
    <message>
        <source>banco %1, agência %2, conta %3</source>
        <translation>banco %1, sucursal %2, cuenta %3</translation>
    </message>
    <message>
        <source>os valores somados passam do que um extrato pode ter</source>
        <translation>los importes sumados superan lo que un extracto puede tener</translation>
    </message>
    <message>
        <source>o arquivo está vazio</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>o registro tem %1 posições; o leiaute CNAB 240 pede 240</source>
        <translation>el registro tiene %1 posiciones; el layout CNAB 240 exige 240</translation>
    </message>
    <message>
        <source>o lote %1 (linha %2) não tem trailer de lote (registro 5)</source>
        <translation>el lote %1 (línea %2) no tiene trailer de lote (registro 5)</translation>
    </message>
    <message>
        <source>o arquivo termina sem o trailer de arquivo (registro 9)</source>
        <translation>el archivo termina sin el trailer de archivo (registro 9)</translation>
    </message>
    <message>
        <source>há registros depois do trailer de arquivo (registro 9)</source>
        <translation>hay registros después del trailer de archivo (registro 9)</translation>
    </message>
    <message>
        <source>o arquivo deveria começar pelo header de arquivo (registro 0), e começa pelo registro &quot;%1&quot;</source>
        <translation>el archivo debería empezar por el header de archivo (registro 0), pero empieza por el registro &quot;%1&quot;</translation>
    </message>
    <message>
        <source>traz &quot;%1&quot;, e o arquivo é do banco %2</source>
        <translation>trae &quot;%1&quot;, pero el archivo es del banco %2</translation>
    </message>
    <message>
        <source>traz &quot;%1&quot;, que não é registro de extrato (0, 1, 3, 5 ou 9)</source>
        <translation>trae &quot;%1&quot;, que no es un registro de extracto (0, 1, 3, 5 o 9)</translation>
    </message>
    <message>
        <source>o arquivo tem um segundo header de arquivo (registro 0)</source>
        <translation>el archivo tiene un segundo header de archivo (registro 0)</translation>
    </message>
    <message>
        <source>deveria ser 0000 no header de arquivo e traz &quot;%1&quot;</source>
        <translation>debería ser 0000 en el header de archivo y trae &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o lote %1 (linha %2) não tem trailer de lote (registro 5) antes do lote seguinte</source>
        <translation>el lote %1 (línea %2) no tiene trailer de lote (registro 5) antes del lote siguiente</translation>
    </message>
    <message>
        <source>é &quot;%1&quot;: o arquivo não é um extrato para conciliação bancária (serviço 04)</source>
        <translation>es &quot;%1&quot;: el archivo no es un extracto para conciliación bancaria (servicio 04)</translation>
    </message>
    <message>
        <source>é %1, e o lote anterior foi o %2</source>
        <translation>es %1, pero el lote anterior fue el %2</translation>
    </message>
    <message>
        <source>o lote %1 é do %2, e o arquivo começou pelo %3: um extrato traz uma conta só</source>
        <translation>el lote %1 es del %2, pero el archivo empezó por el %3: un extracto trae una sola cuenta</translation>
    </message>
    <message>
        <source>o saldo inicial do lote %1 (%2) não é o saldo final do lote anterior (%3)</source>
        <translation>el saldo inicial del lote %1 (%2) no es el saldo final del lote anterior (%3)</translation>
    </message>
    <message>
        <source>o registro de detalhe (registro 3) está fora de um lote</source>
        <translation>el registro de detalle (registro 3) está fuera de un lote</translation>
    </message>
    <message>
        <source>é &quot;%1&quot;; o extrato para conciliação só tem o segmento E</source>
        <translation>es &quot;%1&quot;; el extracto para conciliación solo tiene el segmento E</translation>
    </message>
    <message>
        <source>é %1, e o registro anterior do lote foi o %2</source>
        <translation>es %1, pero el registro anterior del lote fue el %2</translation>
    </message>
    <message>
        <source>deveria ser D (débito) ou C (crédito) e traz &quot;%1&quot;</source>
        <translation>debería ser D (débito) o C (crédito) y trae &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o trailer de lote (registro 5) está fora de um lote</source>
        <translation>el trailer de lote (registro 5) está fuera de un lote</translation>
    </message>
    <message>
        <source>diz %1, e o lote tem %2 (header, %3 lançamentos e trailer)</source>
        <translation>dice %1, pero el lote tiene %2 (header, %3 movimientos y trailer)</translation>
    </message>
    <message>
        <source>é %1, e o saldo inicial com os lançamentos do lote dá %2</source>
        <translation>es %1, pero el saldo inicial con los movimientos del lote da %2</translation>
    </message>
    <message>
        <source>é %1, e os lançamentos do lote somam %2</source>
        <translation>es %1, pero los movimientos del lote suman %2</translation>
    </message>
    <message>
        <source>deveria ser 9999 no trailer de arquivo e traz &quot;%1&quot;</source>
        <translation>debería ser 9999 en el trailer de archivo y trae &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o arquivo não traz nenhum lote de extrato</source>
        <translation>el archivo no trae ningún lote de extracto</translation>
    </message>
    <message>
        <source>diz %1, e o arquivo tem %2</source>
        <translation>dice %1, pero el archivo tiene %2</translation>
    </message>
    <message>
        <source>é %1, e o registro está no lote %2</source>
        <translation>es %1, pero el registro está en el lote %2</translation>
    </message>
    <message>
        <source>o registro é da agência %1, conta %2, e o lote é da agência %3, conta %4</source>
        <translation>el registro es de la sucursal %1, cuenta %2, pero el lote es de la sucursal %3, cuenta %4</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser aberto (%1)</source>
        <translation>el archivo no pudo abrirse (%1)</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser aberto</source>
        <translation>el archivo no pudo abrirse</translation>
    </message>
    <message>
        <source>o leitor de OFX %1 não pôde ser iniciado (%2)</source>
        <translation>el lector de OFX %1 no pudo iniciarse (%2)</translation>
    </message>
    <message>
        <source>a biblioteca OFX não terminou de ler o arquivo em %1 segundos; o arquivo pode estar corrompido</source>
        <translation>la biblioteca OFX no terminó de leer el archivo en %1 segundos; el archivo puede estar dañado</translation>
    </message>
    <message>
        <source>caiu</source>
        <translation>se cerró inesperadamente</translation>
    </message>
    <message>
        <source>terminou com o código %1</source>
        <translation>terminó con el código %1</translation>
    </message>
    <message>
        <source>a biblioteca OFX falhou ao ler o arquivo (o leitor de OFX %1)</source>
        <translation>la biblioteca OFX falló al leer el archivo (el lector de OFX %1)</translation>
    </message>
    <message>
        <source>transação %1: %2</source>
        <translation>transacción %1: %2</translation>
    </message>
    <message>
        <source>o banco informou no arquivo o erro %1 (%2)</source>
        <translation>el banco informó en el archivo el error %1 (%2)</translation>
    </message>
    <message>
        <source>o arquivo traz mais de uma conta; um extrato traz uma conta só</source>
        <translation>el archivo trae más de una cuenta; un extracto trae una sola cuenta</translation>
    </message>
    <message>
        <source>o arquivo é extrato de cartão de crédito ou de investimentos, não de conta bancária</source>
        <translation>el archivo es un extracto de tarjeta de crédito o de inversiones, no de cuenta bancaria</translation>
    </message>
    <message>
        <source>o saldo (LEDGERBAL) %1 não é um valor em centavos</source>
        <translation>el saldo (LEDGERBAL) %1 no es un importe en centavos</translation>
    </message>
    <message>
        <source>a transação não tem valor (TRNAMT)</source>
        <translation>la transacción no tiene importe (TRNAMT)</translation>
    </message>
    <message>
        <source>a transação não tem data (DTPOSTED)</source>
        <translation>la transacción no tiene fecha (DTPOSTED)</translation>
    </message>
    <message>
        <source>a transação não tem identificação do banco (FITID)</source>
        <translation>la transacción no tiene identificación del banco (FITID)</translation>
    </message>
    <message>
        <source>o valor %1 não é um valor em centavos</source>
        <translation>el importe %1 no es un importe en centavos</translation>
    </message>
    <message>
        <source>a biblioteca OFX recusou o arquivo: %1</source>
        <translation>la biblioteca OFX rechazó el archivo: %1</translation>
    </message>
    <message>
        <source>a biblioteca OFX não encontrou no arquivo um extrato bancário que saiba ler</source>
        <translation>la biblioteca OFX no encontró en el archivo un extracto bancario que sepa leer</translation>
    </message>
    <message>
        <source>o arquivo traz mais de um extrato; importe um extrato de cada vez</source>
        <translation>el archivo trae más de un extracto; importe un extracto a la vez</translation>
    </message>
    <message>
        <source>o arquivo não diz de que banco é o extrato (BANKID)</source>
        <translation>el archivo no indica de qué banco es el extracto (BANKID)</translation>
    </message>
    <message>
        <source>o arquivo não diz de que conta é o extrato (ACCTID)</source>
        <translation>el archivo no indica de qué cuenta es el extracto (ACCTID)</translation>
    </message>
    <message>
        <source>Extrato &quot;%1&quot;, linha %2: %3.</source>
        <translation>Extracto &quot;%1&quot;, línea %2: %3.</translation>
    </message>
    <message>
        <source>Extrato &quot;%1&quot;: %2.</source>
        <translation>Extracto &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>o arquivo não é um extrato OFX nem CNAB 240</source>
        <translation>el archivo no es un extracto OFX ni CNAB 240</translation>
    </message>
    <message>
        <source>o extrato é do banco %1, e a conta escolhida é do banco %2</source>
        <translation>el extracto es del banco %1, pero la cuenta elegida es del banco %2</translation>
    </message>
    <message>
        <source>o extrato é da agência %1, conta %2, e a conta escolhida é a agência %3, conta %4</source>
        <translation>el extracto es de la sucursal %1, cuenta %2, pero la cuenta elegida es la sucursal %3, cuenta %4</translation>
    </message>
    <message>
        <source>o extrato está em %1, e a conta escolhida é em %2</source>
        <translation>el extracto está en %1, pero la cuenta elegida es en %2</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source>O módulo Movimento de Contas não pôde ser iniciado: %1</source>
        <translation>El módulo Movimiento de Cuentas no pudo iniciarse: %1</translation>
    </message>
    <message>
        <source>O módulo Movimento de Contas já foi encerrado (LibExit).</source>
        <translation>El módulo Movimiento de Cuentas ya fue finalizado (LibExit).</translation>
    </message>
    <message>
        <source>DBSync foi chamado sem a conexão do banco de dados.</source>
        <translation>DBSync fue llamado sin la conexión de la base de datos.</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>ModuleLibrary</name>
    <message>
        <source>não foi possível carregar o módulo %1: %2</source>
        <translation>no se pudo cargar el módulo %1: %2</translation>
    </message>
    <message>
        <source>o módulo %1 não exporta %2: %3</source>
        <translation>el módulo %1 no exporta %2: %3</translation>
    </message>
</context>
<context>
    <name>OracleDriver</name>
    <message>
        <source>O servidor do banco de dados não está configurado (ORBEK_SERVER_NAME ou server_name no arquivo de configurações).</source>
        <translation>El servidor de la base de datos no está configurado (ORBEK_SERVER_NAME o server_name en el archivo de configuración).</translation>
    </message>
</context>
<context>
    <name>OracleFormat</name>
    <message>
        <source>Formato de data não suportado: %1</source>
        <translation>Formato de fecha no soportado: %1</translation>
    </message>
    <message>
        <source>Formato numérico não suportado: %1</source>
        <translation>Formato numérico no soportado: %1</translation>
    </message>
    <message>
        <source>Formato de TRUNC não suportado: %1</source>
        <translation>Formato de TRUNC no soportado: %1</translation>
    </message>
</context>
<context>
    <name>OracleFunctions</name>
    <message>
        <source>ORA-01858: &quot;%1&quot; não é uma data no formato %2.</source>
        <translation>ORA-01858: &quot;%1&quot; no es una fecha en el formato %2.</translation>
    </message>
    <message>
        <source>ORA-01428: argumento %1 fora do intervalo</source>
        <translation>ORA-01428: argumento %1 fuera del intervalo</translation>
    </message>
    <message>
        <source>Número errado de argumentos para %1: %2.</source>
        <translation>Número incorrecto de argumentos para %1: %2.</translation>
    </message>
    <message>
        <source>ORA-01722: número inválido: %1</source>
        <translation>ORA-01722: número no válido: %1</translation>
    </message>
    <message>
        <source>O resultado de %1 passaria de 4.000 caracteres, o limite de um texto no banco de dados.</source>
        <translation>El resultado de %1 superaría los 4.000 caracteres, el límite de un texto en la base de datos.</translation>
    </message>
</context>
<context>
    <name>OrbekHost</name>
    <message>
        <source>
Configurações (arquivo INI, seção [database]): server_name, password, role_password.
O arquivo é $ORBEK_CONFIG, senão orbek.ini ao lado do programa, senão ~/.config/orbek/orbek.ini;
o modelo é config/orbek.ini. A seção [demo] (empresa, conta, data) escolhe onde a tela
abre no banco de demonstração.

Variáveis de ambiente:
  ORBEK_CONFIG         arquivo de configurações
  ORBEK_SERVER_NAME    banco de dados (vence server_name)
  ORBEK_PASSWORD       senha do usuário orbek$admin (vence password)
  ORBEK_ROLE_PASSWORD  senha do papel ORBEK_USER (vence role_password)
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  onde a tela é mostrada

Saída: 0 tudo certo; 1 falha (banco, configuração, módulo, tela); 2 argumento inválido.
</source>
        <translation>
Configuración (archivo INI, sección [database]): server_name, password, role_password.
El archivo es $ORBEK_CONFIG, si no orbek.ini junto al programa, si no ~/.config/orbek/orbek.ini;
el modelo es config/orbek.ini. La sección [demo] (empresa, conta, data) elige dónde la pantalla
abre en la base de demostración.

Variables de entorno:
  ORBEK_CONFIG         archivo de configuración
  ORBEK_SERVER_NAME    base de datos (prevalece sobre server_name)
  ORBEK_PASSWORD       contraseña del usuario orbek$admin (prevalece sobre password)
  ORBEK_ROLE_PASSWORD  contraseña del rol ORBEK_USER (prevalece sobre role_password)
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  dónde se muestra la pantalla

Salida: 0 todo bien; 1 fallo (base, configuración, módulo, pantalla); 2 argumento inválido.
</translation>
    </message>
    <message>
        <source>Programa principal do ERP, até onde o módulo &quot;Movimento de Contas&quot; o vê: abre o banco de dados
(criando o de demonstração quando o arquivo não existe), carrega o módulo e abre a tela.</source>
        <translation>Programa principal del ERP, hasta donde lo ve el módulo &quot;Movimento de Contas&quot;: abre la base de datos
(creando la de demostración cuando el archivo no existe), carga el módulo y abre la pantalla.</translation>
    </message>
    <message>
        <source>banco de dados do ERP: um arquivo SQLite, ou um banco PostgreSQL dado por uma URI (postgresql://...) ou &quot;host=... dbname=...&quot;; recebe os dados de demonstração se não existir ou estiver vazio</source>
        <translation>base de datos del ERP: un archivo SQLite, o una base PostgreSQL dada por una URI (postgresql://...) o &quot;host=... dbname=...&quot;; recibe los datos de demostración si no existe o está vacía</translation>
    </message>
    <message>
        <source>banco PostgreSQL</source>
        <translation>base PostgreSQL</translation>
    </message>
    <message>
        <source>não foi possível criar uma pasta temporária</source>
        <translation>no se pudo crear una carpeta temporal</translation>
    </message>
    <message>
        <source>ARQUIVO</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>idioma: 1 português (padrão), 2 espanhol, 3 inglês</source>
        <translation>idioma: 1 portugués (predeterminado), 2 español, 3 inglés</translation>
    </message>
    <message>
        <source>empresa padrão</source>
        <translation>empresa predeterminada</translation>
    </message>
    <message>
        <source>usuário do banco de dados</source>
        <translation>usuario de la base de datos</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NOMBRE</translation>
    </message>
    <message>
        <source>abre a tela sem esperar por ela; o programa termina quando ela é fechada</source>
        <translation>abre la pantalla sin esperarla; el programa termina cuando se cierra</translation>
    </message>
    <message>
        <source>biblioteca do módulo (padrão: ao lado do programa)</source>
        <translation>biblioteca del módulo (predeterminado: junto al programa)</translation>
    </message>
    <message>
        <source>grava uma imagem da tela aberta e termina; sem tela, usa a plataforma offscreen</source>
        <translation>guarda una imagen de la pantalla abierta y termina; sin pantalla, usa la plataforma offscreen</translation>
    </message>
    <message>
        <source>ARQUIVO.png</source>
        <translation>ARCHIVO.png</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>opción desconocida: %1</translation>
    </message>
    <message>
        <source>argumento desconhecido: %1</source>
        <translation>argumento desconocido: %1</translation>
    </message>
    <message>
        <source>falta o valor de --%1</source>
        <translation>falta el valor de --%1</translation>
    </message>
    <message>
        <source>idioma inválido: %1 (use 1, 2 ou 3)</source>
        <translation>idioma inválido: %1 (use 1, 2 o 3)</translation>
    </message>
    <message>
        <source>empresa inválida: %1</source>
        <translation>empresa inválida: %1</translation>
    </message>
    <message>
        <source>informe o banco de dados com --db ARQUIVO</source>
        <translation>indique la base de datos con --db ARCHIVO</translation>
    </message>
    <message>
        <source>Use orbek-host --help para ver as opções.</source>
        <translation>Use orbek-host --help para ver las opciones.</translation>
    </message>
    <message>
        <source>Banco de demonstração criado: %1</source>
        <translation>Base de datos de demostración creada: %1</translation>
    </message>
    <message>
        <source>nenhuma janela aberta para a imagem</source>
        <translation>ninguna ventana abierta para la imagen</translation>
    </message>
    <message>
        <source>não foi possível gravar a imagem %1</source>
        <translation>no se pudo guardar la imagen %1</translation>
    </message>
    <message>
        <source>Não há tela para mostrar o módulo: DISPLAY e WAYLAND_DISPLAY estão vazias.</source>
        <translation>No hay pantalla para mostrar el módulo: DISPLAY y WAYLAND_DISPLAY están vacías.</translation>
    </message>
    <message>
        <source>A tela %1 (DISPLAY) não responde: não há servidor X em %2.</source>
        <translation>La pantalla %1 (DISPLAY) no responde: no hay servidor X en %2.</translation>
    </message>
    <message>
        <source>Abra o programa numa sessão gráfica, ou use --screenshot ARQUIVO.png para gravar uma imagem da tela sem mostrá-la.</source>
        <translation>Abra el programa en una sesión gráfica, o use --screenshot ARCHIVO.png para guardar una imagen de la pantalla sin mostrarla.</translation>
    </message>
    <message>
        <source>A pasta %1 do banco de dados não existe. Crie-a (mkdir -p &quot;%1&quot;) ou informe outro caminho com --db.</source>
        <translation>La carpeta %1 de la base de datos no existe. Créela (mkdir -p &quot;%1&quot;) o indique otra ruta con --db.</translation>
    </message>
    <message>
        <source>%1 é uma pasta, não um banco de dados. Informe um arquivo com --db, por exemplo --db &quot;%2&quot;.</source>
        <translation>%1 es una carpeta, no una base de datos. Indique un archivo con --db, por ejemplo --db &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A pasta %1 não permite gravar, e o banco de dados cria nela os arquivos do seu diário (-wal, -shm). Dê permissão de gravação à pasta ou copie o banco para uma pasta sua.</source>
        <translation>La carpeta %1 no permite escribir, y la base de datos crea en ella los archivos de su diario (-wal, -shm). Dé permiso de escritura a la carpeta o copie la base a una carpeta suya.</translation>
    </message>
    <message>
        <source>O arquivo %1 está vazio e é somente leitura: o banco de demonstração não pode ser criado nele. Apague-o ou dê permissão de gravação (chmod u+w &quot;%1&quot;).</source>
        <translation>El archivo %1 está vacío y es de solo lectura: la base de demostración no se puede crear en él. Bórrelo o dele permiso de escritura (chmod u+w &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados do ERP. Informe o banco certo com --db, ou tire este arquivo do lugar para que o banco de demonstração seja criado nele.</source>
        <translation>El archivo %1 no es una base de datos del ERP. Indique la base correcta con --db, o quite este archivo de allí para que la base de demostración se cree en su lugar.</translation>
    </message>
    <message>
        <source>O arquivo %1 é somente leitura, e o módulo grava nele. Dê permissão de gravação (chmod u+w &quot;%1&quot;) ou trabalhe numa cópia.</source>
        <translation>El archivo %1 es de solo lectura, y el módulo escribe en él. Dele permiso de escritura (chmod u+w &quot;%1&quot;) o trabaje en una copia.</translation>
    </message>
    <message>
        <source>a variável de ambiente ORBEK_ROLE_PASSWORD</source>
        <translation>la variable de entorno ORBEK_ROLE_PASSWORD</translation>
    </message>
    <message>
        <source>role_password em %1</source>
        <translation>role_password en %1</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 não existe. Crie-o a partir do modelo: mkdir -p &quot;%2&quot; &amp;&amp; cp &quot;%3&quot; &quot;%1&quot; &amp;&amp; chmod 600 &quot;%1&quot; (ou aponte ORBEK_CONFIG para outro arquivo).</source>
        <translation>El archivo de configuración %1 no existe. Créelo a partir del modelo: mkdir -p &quot;%2&quot; &amp;&amp; cp &quot;%3&quot; &quot;%1&quot; &amp;&amp; chmod 600 &quot;%1&quot; (o apunte ORBEK_CONFIG a otro archivo).</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER não está configurada: escreva role_password na seção [database] de %1, ou defina ORBEK_ROLE_PASSWORD.</source>
        <translation>La contraseña del rol ORBEK_USER no está configurada: escriba role_password en la sección [database] de %1, o defina ORBEK_ROLE_PASSWORD.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER dada na variável de ambiente ORBEK_ROLE_PASSWORD não é a do banco %1. Corrija a variável, ou remova-a (unset ORBEK_ROLE_PASSWORD) para usar a de %2.</source>
        <translation>La contraseña del rol ORBEK_USER dada en la variable de entorno ORBEK_ROLE_PASSWORD no es la de la base %1. Corrija la variable, o quítela (unset ORBEK_ROLE_PASSWORD) para usar la de %2.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER em role_password de %1 não é a do banco %2. Corrija-a no arquivo, ou informe com --db o banco feito com ela.</source>
        <translation>La contraseña del rol ORBEK_USER en role_password de %1 no es la de la base %2. Corríjala en el archivo, o indique con --db la base creada con ella.</translation>
    </message>
    <message>
        <source>a senha não pode ir na linha de comando (--db): use o arquivo de senhas do PostgreSQL (~/.pgpass ou PGPASSFILE) ou a variável ORBEK_PASSWORD</source>
        <translation>la contraseña no puede ir en la línea de comandos (--db): use el archivo de contraseñas de PostgreSQL (~/.pgpass o PGPASSFILE) o la variable ORBEK_PASSWORD</translation>
    </message>
    <message>
        <source>a tela que o módulo abre: movimento (padrão) ou conciliacao</source>
        <translation>la pantalla que abre el módulo: movimento (predeterminado) o conciliacao</translation>
    </message>
    <message>
        <source>TELA</source>
        <translation>PANTALLA</translation>
    </message>
    <message>
        <source>tela desconhecida: %1 (movimento ou conciliacao)</source>
        <translation>pantalla desconocida: %1 (movimento o conciliacao)</translation>
    </message>
</context>
<context>
    <name>Params</name>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado</source>
        <translation>Parámetro &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>Nenhum valor informado para o parâmetro &apos;%1&apos;.</source>
        <translation>No se informó ningún valor para el parámetro &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>PostgresConnection</name>
    <message>
        <source>Não foi possível conectar ao servidor PostgreSQL: %1</source>
        <translation>No fue posible conectar al servidor PostgreSQL: %1</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>Ya existe una transacción en curso.</translation>
    </message>
    <message>
        <source>A transação foi desfeita por um erro anterior; nada foi gravado.</source>
        <translation>La transacción fue deshecha por un error anterior; no se grabó nada.</translation>
    </message>
    <message>
        <source>Não foi possível conectar de novo ao servidor do banco de dados. Verifique se o servidor está no ar e tente outra vez.</source>
        <translation>No fue posible volver a conectarse al servidor de la base de datos. Verifique que el servidor esté en marcha e inténtelo otra vez.</translation>
    </message>
    <message>
        <source>A conexão com o servidor do banco de dados caiu (o servidor pode ter sido reiniciado): o que ainda não estava gravado não foi gravado. Tente de novo; o programa se conecta outra vez.</source>
        <translation>La conexión con el servidor de la base de datos se cayó (el servidor puede haberse reiniciado): lo que aún no estaba grabado no se grabó. Inténtelo de nuevo; el programa se conecta otra vez.</translation>
    </message>
</context>
<context>
    <name>PostgresStatement</name>
    <message>
        <source>A conexão com o banco de dados foi fechada.</source>
        <translation>La conexión con la base de datos fue cerrada.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas: %1</source>
        <translation>El comando no devuelve filas: %1</translation>
    </message>
    <message>
        <source>A leitura destes dados foi interrompida por um erro anterior: leia-os de novo.</source>
        <translation>La lectura de estos datos fue interrumpida por un error anterior: léalos de nuevo.</translation>
    </message>
</context>
<context>
    <name>QtInputService</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>QtMessageService</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Banco de dados &apos;%1&apos; não encontrado.</source>
        <translation>Base de datos &apos;%1&apos; no encontrada.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação com o dataset aberto.</source>
        <translation>No es posible ejecutar esta operación con el dataset abierto.</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado.</source>
        <translation>Campo &apos;%1&apos; no encontrado.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação com o dataset fechado.</source>
        <translation>No es posible ejecutar esta operación con el dataset cerrado.</translation>
    </message>
    <message>
        <source>Dataset não está em modo de edição ou inserção</source>
        <translation>El dataset no está en modo de edición o inserción</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; não pode ser modificado.</source>
        <translation>El campo &apos;%1&apos; no puede modificarse.</translation>
    </message>
    <message>
        <source>Não é possível modificar uma consulta somente leitura</source>
        <translation>No es posible modificar una consulta de solo lectura</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; deve ter um valor.</source>
        <translation>El campo &apos;%1&apos; debe tener un valor.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação em um dataset vazio.</source>
        <translation>No es posible ejecutar esta operación en un dataset vacío.</translation>
    </message>
    <message>
        <source>Não é possível mudar o modo de atualização com o dataset aberto.</source>
        <translation>No es posible cambiar el modo de actualización con el dataset abierto.</translation>
    </message>
    <message>
        <source>Não é possível mudar o modo de leitura com o dataset aberto.</source>
        <translation>No es posible cambiar el modo de lectura con el dataset abierto.</translation>
    </message>
    <message>
        <source>Operação não permitida em um dataset unidirecional.</source>
        <translation>Operación no permitida en un dataset unidireccional.</translation>
    </message>
    <message>
        <source>O dataset não está em modo de atualizações em cache.</source>
        <translation>El dataset no está en modo de actualizaciones en caché.</translation>
    </message>
    <message>
        <source>O dataset não tem objeto de atualização.</source>
        <translation>El dataset no tiene objeto de actualización.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível abrir a saída do relatório.</source>
        <translation>No fue posible abrir la salida del informe.</translation>
    </message>
</context>
<context>
    <name>RolePassword</name>
    <message>
        <source>A senha do papel ORBEK_USER dada em %1 tem caracteres além de letras e algarismos.</source>
        <translation>La contraseña del rol ORBEK_USER dada en %1 tiene caracteres además de letras y dígitos.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER dada em %1 passa de %2 caracteres.</source>
        <translation>La contraseña del rol ORBEK_USER dada en %1 supera los %2 caracteres.</translation>
    </message>
</context>
<context>
    <name>RoutineFunctions</name>
    <message>
        <source>A rotina %1 não existe.</source>
        <translation>La rutina %1 no existe.</translation>
    </message>
    <message>
        <source>%1 é um procedimento e não pode ser usado dentro de um comando SQL.</source>
        <translation>%1 es un procedimiento y no puede usarse dentro de un comando SQL.</translation>
    </message>
</context>
<context>
    <name>RoutineRegistry</name>
    <message>
        <source>O parâmetro %1 não foi informado no comando: %2</source>
        <translation>El parámetro %1 no fue informado en el comando: %2</translation>
    </message>
    <message>
        <source>de %1 a %2</source>
        <translation>de %1 a %2</translation>
    </message>
    <message>
        <source>A rotina %1 recebe %2 argumento(s), não %3.</source>
        <translation>La rutina %1 recibe %2 argumento(s), no %3.</translation>
    </message>
</context>
<context>
    <name>Services</name>
    <message>
        <source>O catálogo da unidade %1 está incorreto na operação %2: %3</source>
        <translation>El catálogo de la unidad %1 es incorrecto en la operación %2: %3</translation>
    </message>
    <message>
        <source>A unidade %1 já está registrada.</source>
        <translation>La unidad %1 ya está registrada.</translation>
    </message>
    <message>
        <source>O catálogo da unidade %1 está incorreto no tipo %2: %3</source>
        <translation>El catálogo de la unidad %1 es incorrecto en el tipo %2: %3</translation>
    </message>
</context>
<context>
    <name>SoapClient</name>
    <message>
        <source>A interface %1 não está registrada.</source>
        <translation>La interfaz %1 no está registrada.</translation>
    </message>
    <message>
        <source>O endereço &quot;%1&quot; não é um endereço http ou https.</source>
        <translation>La dirección &quot;%1&quot; no es una dirección http o https.</translation>
    </message>
    <message>
        <source>A interface %1 não tem a operação %2.</source>
        <translation>La interfaz %1 no tiene la operación %2.</translation>
    </message>
    <message>
        <source>A resposta do serviço passa do limite de %1 bytes e foi abandonada.</source>
        <translation>La respuesta del servicio supera el límite de %1 bytes y fue abandonada.</translation>
    </message>
    <message>
        <source>O serviço não respondeu em %1 segundos.</source>
        <translation>El servicio no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>A comunicação com o serviço falhou (HTTP %1): %2</source>
        <translation>La comunicación con el servicio falló (HTTP %1): %2</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 não pode ser nulo.</source>
        <translation>El parámetro %1 de la operación %2 no puede ser nulo.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um valor lógico.</source>
        <translation>El parámetro %1 de la operación %2 espera un valor lógico.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera uma data e hora válida.</source>
        <translation>El parámetro %1 de la operación %2 espera una fecha y hora válida.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um número inteiro.</source>
        <translation>El parámetro %1 de la operación %2 espera un número entero.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um número decimal.</source>
        <translation>El parámetro %1 de la operación %2 espera un número decimal.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor de %2 (parâmetro %3 da operação %4).</source>
        <translation>&quot;%1&quot; no es un valor de %2 (parámetro %3 de la operación %4).</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera o nome de um valor da enumeração.</source>
        <translation>El parámetro %1 de la operación %2 espera el nombre de un valor de la enumeración.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 recebeu um objeto vazio.</source>
        <translation>El parámetro %1 de la operación %2 recibió un objeto vacío.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um %3, não um %4.</source>
        <translation>El parámetro %1 de la operación %2 espera un %3, no un %4.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um objeto.</source>
        <translation>El parámetro %1 de la operación %2 espera un objeto.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera uma lista de objetos.</source>
        <translation>El parámetro %1 de la operación %2 espera una lista de objetos.</translation>
    </message>
    <message>
        <source>A interface %1 não usa o estilo documento/literal.</source>
        <translation>La interfaz %1 no usa el estilo documento/literal.</translation>
    </message>
    <message>
        <source>A operação %1 espera %2 parâmetros; foram dados %3.</source>
        <translation>La operación %1 espera %2 parámetros; se dieron %3.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita.</source>
        <translation>La respuesta del servicio trae una declaración de tipo de documento (DTD), que no se acepta.</translation>
    </message>
    <message>
        <source>A resposta do serviço é grande ou profunda demais para ser lida.</source>
        <translation>La respuesta del servicio es demasiado grande o profunda para ser leída.</translation>
    </message>
    <message>
        <source>A resposta do serviço não é um XML válido: %1 (linha %2).</source>
        <translation>La respuesta del servicio no es un XML válido: %1 (línea %2).</translation>
    </message>
    <message>
        <source>A resposta do serviço não é um envelope SOAP 1.1.</source>
        <translation>La respuesta del servicio no es un sobre SOAP 1.1.</translation>
    </message>
    <message>
        <source>O serviço recusou a operação %1 (%2): %3</source>
        <translation>El servicio rechazó la operación %1 (%2): %3</translation>
    </message>
    <message>
        <source>A resposta do serviço não traz o elemento %1.</source>
        <translation>La respuesta del servicio no trae el elemento %1.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz o valor &quot;%1&quot;, que não é válido no elemento %2.</source>
        <translation>La respuesta del servicio trae el valor &quot;%1&quot;, que no es válido en el elemento %2.</translation>
    </message>
    <message>
        <source>Um valor decimal infinito ou indefinido não pode ser enviado ao serviço.</source>
        <translation>Un valor decimal infinito o indefinido no puede enviarse al servicio.</translation>
    </message>
    <message>
        <source>O usuário da autenticação HTTP não pode conter dois-pontos.</source>
        <translation>El usuario de la autenticación HTTP no puede contener dos puntos.</translation>
    </message>
    <message>
        <source>Um certificado de autoridade dado ao cliente do serviço não pôde ser lido (PEM).</source>
        <translation>Un certificado de autoridad dado al cliente del servicio no pudo leerse (PEM).</translation>
    </message>
    <message>
        <source>O certificado do cliente e a sua chave privada devem ser dados juntos.</source>
        <translation>El certificado del cliente y su clave privada deben darse juntos.</translation>
    </message>
    <message>
        <source>O certificado do cliente não pôde ser lido (PEM).</source>
        <translation>El certificado del cliente no pudo leerse (PEM).</translation>
    </message>
    <message>
        <source>A chave privada do certificado do cliente não pôde ser lida (PEM, RSA ou EC; confira a senha).</source>
        <translation>La clave privada del certificado del cliente no pudo leerse (PEM, RSA o EC; verifique la contraseña).</translation>
    </message>
    <message>
        <source>As credenciais só são enviadas por https; o endereço %1 usa http.</source>
        <translation>Las credenciales solo se envían por https; la dirección %1 usa http.</translation>
    </message>
    <message>
        <source>Este computador não tem suporte a TLS para chamar %1.</source>
        <translation>Este equipo no tiene soporte de TLS para llamar a %1.</translation>
    </message>
    <message>
        <source>A resposta do serviço à operação %1 não é uma resposta HTTP válida.</source>
        <translation>La respuesta del servicio a la operación %1 no es una respuesta HTTP válida.</translation>
    </message>
    <message>
        <source>A conexão segura com %1 foi recusada: %2</source>
        <translation>La conexión segura con %1 fue rechazada: %2</translation>
    </message>
    <message>
        <source>O serviço fechou a conexão sem responder à operação %1. A chamada não foi repetida: confira no serviço se ela foi executada.</source>
        <translation>El servicio cerró la conexión sin responder a la operación %1. La llamada no se repitió: verifique en el servicio si se ejecutó.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao serviço em %1: %2</source>
        <translation>No fue posible conectarse al servicio en %1: %2</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 traz o caractere %3 (na posição %4), que o XML não pode levar.</source>
        <translation>El parámetro %1 de la operación %2 trae el carácter %3 (en la posición %4), que el XML no puede llevar.</translation>
    </message>
    <message>
        <source>O valor %1 não cabe no parâmetro %2 da operação %3, um inteiro de %4 a %5.</source>
        <translation>El valor %1 no cabe en el parámetro %2 de la operación %3, un entero de %4 a %5.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 não pode ser enviado: %3</source>
        <translation>El parámetro %1 de la operación %2 no puede enviarse: %3</translation>
    </message>
    <message>
        <source>O cabeçalho SOAP %1 traz um caractere que o XML não pode levar.</source>
        <translation>El encabezado SOAP %1 trae un carácter que el XML no puede llevar.</translation>
    </message>
    <message>
        <source>A resposta do serviço não foi lida dentro do tempo limite da chamada.</source>
        <translation>La respuesta del servicio no se leyó dentro del tiempo límite de la llamada.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um texto de mais de %1 caracteres.</source>
        <translation>La respuesta del servicio trae un texto de más de %1 caracteres.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um elemento com mais de %1 atributos.</source>
        <translation>La respuesta del servicio trae un elemento con más de %1 atributos.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um nome de mais de %1 caracteres.</source>
        <translation>La respuesta del servicio trae un nombre de más de %1 caracteres.</translation>
    </message>
    <message>
        <source>Os parâmetros da operação %1 da interface %2 não estão registrados: ela não pode ser chamada.</source>
        <translation>Los parámetros de la operación %1 de la interfaz %2 no están registrados: no puede llamarse.</translation>
    </message>
    <message>
        <source>A mensagem da operação %1 não pôde ser escrita.</source>
        <translation>El mensaje de la operación %1 no pudo escribirse.</translation>
    </message>
    <message>
        <source>A operação %1 devolve um envelope RetornoOf… de %2; o resultado dado é um %3.</source>
        <translation>La operación %1 devuelve un sobre RetornoOf… de %2; el resultado dado es un %3.</translation>
    </message>
    <message>
        <source>A operação %1 devolve um %2; o resultado dado é um %3.</source>
        <translation>La operación %1 devuelve un %2; el resultado dado es un %3.</translation>
    </message>
    <message>
        <source>O tipo do resultado da operação %1 não está registrado.</source>
        <translation>El tipo del resultado de la operación %1 no está registrado.</translation>
    </message>
    <message>
        <source>O tipo %1 de %2 não está registrado na unidade %3.</source>
        <translation>El tipo %1 de %2 no está registrado en la unidad %3.</translation>
    </message>
    <message>
        <source>Um registro lido (%1) não pode ser enviado ao serviço.</source>
        <translation>Un registro leído (%1) no puede enviarse al servicio.</translation>
    </message>
    <message>
        <source>O elemento %1 traz o caractere %2 (na posição %3), que o XML não pode levar.</source>
        <translation>El elemento %1 trae el carácter %2 (en la posición %3), que el XML no puede llevar.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz o elemento %1 no espaço de nomes &quot;%2&quot;, e não em &quot;%3&quot;.</source>
        <translation>La respuesta del servicio trae el elemento %1 en el espacio de nombres &quot;%2&quot;, y no en &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>SoapRegistry</name>
    <message>
        <source>A interface %1 já está registrada.</source>
        <translation>La interfaz %1 ya está registrada.</translation>
    </message>
    <message>
        <source>A classe %1 já está registrada pela unidade %2.</source>
        <translation>La clase %1 ya está registrada por la unidad %2.</translation>
    </message>
</context>
<context>
    <name>SqliteConnection</name>
    <message>
        <source>O parâmetro DATABASE NAME não foi informado.</source>
        <translation>El parámetro DATABASE NAME no fue informado.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation>No fue posible abrir la base de datos %1: %2</translation>
    </message>
    <message>
        <source>O texto deve ter um só comando: %1</source>
        <translation>El texto debe tener un solo comando: %1</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>Ya existe una transacción en curso.</translation>
    </message>
    <message>
        <source>A sequência %1 ainda não teve NEXTVAL nesta sessão.</source>
        <translation>La secuencia %1 aún no tuvo NEXTVAL en esta sesión.</translation>
    </message>
    <message>
        <source>A sequência %1 não existe.</source>
        <translation>La secuencia %1 no existe.</translation>
    </message>
</context>
<context>
    <name>SqliteStatement</name>
    <message>
        <source>A conexão com o banco de dados foi fechada.</source>
        <translation>La conexión con la base de datos fue cerrada.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas: %1</source>
        <translation>El comando no devuelve filas: %1</translation>
    </message>
    <message>
        <source>A leitura destes dados foi interrompida por um erro anterior: leia-os de novo.</source>
        <translation>La lectura de estos datos fue interrumpida por un error anterior: léalos de nuevo.</translation>
    </message>
</context>
<context>
    <name>Statement</name>
    <message>
        <source>O comando não tem o parâmetro número %1: %2</source>
        <translation>El comando no tiene el parámetro número %1: %2</translation>
    </message>
    <message>
        <source>Papel %1 não existe.</source>
        <translation>El rol %1 no existe.</translation>
    </message>
    <message>
        <source>Parâmetro %1: %2</source>
        <translation>Parámetro %1: %2</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel ORBEK_USER não está configurada (ORBEK_ROLE_PASSWORD ou role_password em %1).</source>
        <translation>La contraseña del rol ORBEK_USER no está configurada (ORBEK_ROLE_PASSWORD o role_password en %1).</translation>
    </message>
</context>
<context>
    <name>TF_Conciliacao_Bancaria</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Dias de tolerância</source>
        <translation>Días de tolerancia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Busca la cuenta (F3)</translation>
    </message>
    <message>
        <source>font-weight: bold; color: navy;</source>
        <translation>font-weight: bold; color: navy;</translation>
    </message>
    <message>
        <source>Mostrar</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Conciliación</translation>
    </message>
    <message>
        <source>Linhas do extrato</source>
        <translation>Líneas del extracto</translation>
    </message>
    <message>
        <source>Movimentos candidatos</source>
        <translation>Movimientos candidatos</translation>
    </message>
    <message>
        <source>Todos os movimentos em aberto da mesma natureza</source>
        <translation>Todos los movimientos abiertos de la misma naturaleza</translation>
    </message>
    <message>
        <source>&amp;Usar marcados</source>
        <translation>&amp;Usar marcados</translation>
    </message>
    <message>
        <source>&amp;Liberar linha</source>
        <translation>&amp;Liberar línea</translation>
    </message>
    <message>
        <source>&amp;Criar movimento</source>
        <translation>&amp;Crear movimiento</translation>
    </message>
    <message>
        <source>Gráfico</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Conciliação &amp;Bancária</source>
        <translation>Conciliación &amp;Bancaria</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</source>
        <translation>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation>Alt+Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</source>
        <translation>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation>Alt+Return</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</source>
        <translation>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Menor o Igual</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Mayor o Igual</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>(</source>
        <translation>(</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Abre Paréntesis</translation>
    </message>
    <message>
        <source>)</source>
        <translation>)</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Cierra Paréntesis</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Clasificar por</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</source>
        <translation>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Detalhe_Novo</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Pesquisar Histórico</source>
        <translation>Buscar histórico</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa histórico (F3)</source>
        <translation>Busca concepto (F3)</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Pesquisar Espécie</source>
        <translation>Buscar especie</translation>
    </message>
    <message>
        <source>Pesquisa espécie (F3)</source>
        <translation>Busca clase (F3)</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Pesquisar Empenho</source>
        <translation>Buscar compromiso</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Busca (F3)</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Pesquisar Objeto Custo</source>
        <translation>Buscar objeto de costo</translation>
    </message>
    <message>
        <source>Pesquisa objeto de custo (F3)</source>
        <translation>Busca objeto de costo (F3)</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Tipo de Cambio</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Saldo Anterior</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Saldo Actual</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Saldo sin Cheques Dif. (Pagar)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Saldo Extracto Bancario</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Pesquisar Conta</source>
        <translation>Buscar cuenta</translation>
    </message>
    <message>
        <source>Pesquisa contas (F3)</source>
        <translation>Busca cuentas (F3)</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamentos Demonstrativos</source>
        <translation>Movimientos Demostrativos</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Ejecuta la consulta</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Saldo Anterior</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Saldo Actual</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Saldo sin Cheques Dif. (Pagar)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Saldo Extracto Bancario</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Busca el texto al inicio del campo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Busca el texto al final del campo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
</context>
<context>
    <name>TF_Transferencia_Manual</name>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Enviar Transferência</source>
        <translation>Enviar transferencia</translation>
    </message>
    <message>
        <source>Receber Transferência</source>
        <translation>Recibir transferencia</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Pesquisar Empresa</source>
        <translation>Buscar empresa</translation>
    </message>
    <message>
        <source>Pesquisa empresa (F3)</source>
        <translation>Busca empresa (F3)</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Pesquisar Conta</source>
        <translation>Buscar cuenta</translation>
    </message>
    <message>
        <source>Pesquisa conta (F3)</source>
        <translation>Busca cuenta (F3)</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Pesquisar Histórico</source>
        <translation>Buscar histórico</translation>
    </message>
    <message>
        <source>Pesquisa histórico (F3)</source>
        <translation>Busca concepto (F3)</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</source>
        <translation>#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>Translator</name>
    <message>
        <source>Um texto informado contém um caractere nulo (código 0), que o banco de dados não aceita: apague-o e digite de novo.</source>
        <translation>Un texto informado contiene un carácter nulo (código 0), que la base de datos no acepta: bórrelo y escriba de nuevo.</translation>
    </message>
    <message>
        <source>Um texto informado contém um caractere inválido (metade de um caractere especial), que o banco de dados não aceita: apague-o e digite de novo.</source>
        <translation>Un texto informado contiene un carácter no válido (la mitad de un carácter especial), que la base de datos no acepta: bórrelo y escriba de nuevo.</translation>
    </message>
</context>
<context>
    <name>U_ORBEK</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um nome de tabela ou coluna válido.</source>
        <translation>&quot;%1&quot; no es un nombre de tabla o columna válido.</translation>
    </message>
    <message>
        <source>O trecho de SQL &quot;%1&quot; não é aceito: só nomes, números, textos entre aspas simples, parênteses, vírgulas e operadores.</source>
        <translation>El fragmento de SQL &quot;%1&quot; no se acepta: solo nombres, números, textos entre comillas simples, paréntesis, comas y operadores.</translation>
    </message>
</context>
<context>
    <name>UpdateSql</name>
    <message>
        <source>inclusão</source>
        <translation>inclusión</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>modificación</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>eliminación</translation>
    </message>
    <message>
        <source>O objeto de atualização não tem instrução de %1.</source>
        <extracomment>%1 is the kind of statement: inclusão, alteração or exclusão</extracomment>
        <translation>El objeto de actualización no tiene instrucción de %1.</translation>
    </message>
    <message>
        <source>Falha na atualização do registro: a instrução afetou %1 linhas em vez de uma.</source>
        <translation>Falla en la actualización del registro: la instrucción afectó %1 filas en lugar de una.</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário depois de lido.</source>
        <translation>El registro fue modificado o eliminado por otro usuario después de leído.</translation>
    </message>
</context>
<context>
    <name>Variant</name>
    <message>
        <source>Não é possível converter %1 para %2.</source>
        <translation>No es posible convertir %1 a %2.</translation>
    </message>
</context>
<context>
    <name>ex_movimento_bancario</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>A pesquisa não tem a coluna %1.</source>
        <translation>La búsqueda no tiene la columna %1.</translation>
    </message>
    <message>
        <source>Número Conta</source>
        <translation>Número de Cuenta</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Sucursal</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Conciliacao_Bancaria</name>
    <message>
        <source>Abrir extrato</source>
        <translation>Abrir extracto</translation>
    </message>
    <message>
        <source>Extratos (*.ofx *.OFX *.ret *.RET *.txt *.TXT *.rem *.REM);;Todos (*)</source>
        <translation>Extractos (*.ofx *.OFX *.ret *.RET *.txt *.TXT *.rem *.REM);;Todos (*)</translation>
    </message>
    <message>
        <source>Relatório de conciliação</source>
        <translation>Informe de conciliación</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Nada a imprimir: abra um extrato.</source>
        <translation>Nada que imprimir: abra un extracto.</translation>
    </message>
    <message>
        <source>Conciliação Bancária</source>
        <translation>Conciliación Bancaria</translation>
    </message>
    <message>
        <source>&amp;Abrir extrato</source>
        <translation>&amp;Abrir extracto</translation>
    </message>
    <message>
        <source>Importa o arquivo de extrato do banco (OFX ou CNAB 240) - Ctrl+O</source>
        <translation>Importa el archivo de extracto del banco (OFX o CNAB 240) - Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Extratos importados</source>
        <translation>&amp;Extractos importados</translation>
    </message>
    <message>
        <source>Abre um extrato importado antes - Ctrl+E</source>
        <translation>Abre un extracto importado antes - Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Confirma</source>
        <translation>&amp;Confirma</translation>
    </message>
    <message>
        <source>Concilia as linhas com movimento escolhido - F10</source>
        <translation>Concilia las líneas con movimiento elegido - F10</translation>
    </message>
    <message>
        <source>&amp;Desfaz</source>
        <translation>&amp;Deshace</translation>
    </message>
    <message>
        <source>Desfaz a conciliação da linha - Ctrl+Z</source>
        <translation>Deshace la conciliación de la línea - Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Relatório de conciliação em PDF - Ctrl+P</source>
        <translation>Informe de conciliación en PDF - Ctrl+P</translation>
    </message>
    <message>
        <source>Todas as linhas</source>
        <translation>Todas las líneas</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Movimentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Lendo %1...</source>
        <translation>Leyendo %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Escolha a conta antes de abrir o extrato.</source>
        <translation>Elija la cuenta antes de abrir el extracto.</translation>
    </message>
    <message>
        <source>Importando %1...</source>
        <translation>Importando %1...</translation>
    </message>
    <message>
        <source>O extrato %1 já foi importado: nenhuma linha nova.</source>
        <translation>El extracto %1 ya fue importado: ninguna línea nueva.</translation>
    </message>
    <message>
        <source>%1 linhas importadas; %2 já tinham sido importadas antes.</source>
        <translation>%1 líneas importadas; %2 ya habían sido importadas antes.</translation>
    </message>
    <message>
        <source>%1 linhas: %2 conciliadas automaticamente, %3 sugeridas, %4 manuais, %5 sem correspondência, %6 já conciliadas.</source>
        <translation>%1 líneas: %2 conciliadas automáticamente, %3 sugeridas, %4 manuales, %5 sin correspondencia, %6 ya conciliadas.</translation>
    </message>
    <message>
        <source>(conciliado)</source>
        <translation>(conciliado)</translation>
    </message>
    <message>
        <source>Nenhuma linha com movimento escolhido para conciliar.</source>
        <translation>Ninguna línea con movimiento elegido para conciliar.</translation>
    </message>
    <message>
        <source>Conciliar %1 linhas do extrato?</source>
        <translation>¿Conciliar %1 líneas del extracto?</translation>
    </message>
    <message>
        <source>A conciliação não foi gravada: %1</source>
        <translation>La conciliación no se grabó: %1</translation>
    </message>
    <message>
        <source>%1 linhas conciliadas.</source>
        <translation>%1 líneas conciliadas.</translation>
    </message>
    <message>
        <source>Desfazer a conciliação da linha de %1 (%2)?</source>
        <translation>¿Deshacer la conciliación de la línea del %1 (%2)?</translation>
    </message>
    <message>
        <source>O movimento %1 foi gravado, mas não tem o valor e a natureza da linha: escolha-o à mão.</source>
        <translation>El movimiento %1 fue grabado, pero no tiene el importe y la naturaleza de la línea: elíjalo a mano.</translation>
    </message>
    <message>
        <source>Saldos do período</source>
        <translation>Saldos del período</translation>
    </message>
    <message>
        <source>Saldo do livro</source>
        <translation>Saldo del libro</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Saldo Extracto Bancario</translation>
    </message>
    <message>
        <source>Saldo do extrato</source>
        <translation>Saldo del extracto</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>só no livro</source>
        <translation>solo en el libro</translation>
    </message>
    <message>
        <source>pendente: %1</source>
        <translation>pendiente: %1</translation>
    </message>
    <message>
        <source>pendente</source>
        <translation>pendiente</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>Extrato</source>
        <translation>Extracto</translation>
    </message>
    <message>
        <source>Livro</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>extrato</source>
        <translation>extracto</translation>
    </message>
    <message>
        <source>livro</source>
        <translation>libro</translation>
    </message>
    <message>
        <source>Conciliação Bancária - extrato contra livro</source>
        <translation>Conciliación Bancaria - extracto contra libro</translation>
    </message>
    <message>
        <source>Conta %1 %2 - extrato %3 de %4 a %5</source>
        <translation>Cuenta %1 %2 - extracto %3 del %4 al %5</translation>
    </message>
    <message>
        <source>Saldo inicial do extrato: %1</source>
        <translation>Saldo inicial del extracto: %1</translation>
    </message>
    <message>
        <source>Saldo final do extrato: %1</source>
        <translation>Saldo final del extracto: %1</translation>
    </message>
    <message>
        <source>Linhas do extrato: %1; no livro: %2; diferença: %3; linhas sem movimento: %4</source>
        <translation>Líneas del extracto: %1; en el libro: %2; diferencia: %3; líneas sin movimiento: %4</translation>
    </message>
    <message>
        <source>Movimentos só no livro: %1</source>
        <translation>Movimientos solo en el libro: %1</translation>
    </message>
    <message>
        <source>A conta não tem extrato importado.</source>
        <translation>La cuenta no tiene extracto importado.</translation>
    </message>
    <message>
        <source>%1. %2 a %3 — %4 (%5 de %6 linhas conciliadas)</source>
        <translation>%1. %2 a %3 — %4 (%5 de %6 líneas conciliadas)</translation>
    </message>
    <message>
        <source>Número do extrato (1 a %1):</source>
        <translation>Número del extracto (1 a %1):</translation>
    </message>
    <message>
        <source>Extratos importados</source>
        <translation>Extractos importados</translation>
    </message>
</context>
<context>
    <name>orbek::TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>orbek::TF_EntryGrid2</name>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Verifique que el CRITERIO DE SELECCIÓN no tenga errores.</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Quitar filtro</translation>
    </message>
    <message>
        <source>Mostra a lista sem o filtro (Ctrl+Shift+F)</source>
        <translation>Muestra la lista sin el filtro (Ctrl+Shift+F)</translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <comment>the criterion and the extra condition</comment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Filtro ativo: %1 (Ctrl+Shift+F limpa)</source>
        <translation>Filtro activo: %1 (Ctrl+Shift+F lo quita)</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Erro</name>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <extracomment>Not to be translated: the support team reads the technical copy in this form, with these headers in Portuguese, whatever the interface&apos;s language.</extracomment>
        <translation>****** Mensagem Exibida ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <extracomment>Not to be translated: the support team reads the technical copy in this form, with these headers in Portuguese, whatever the interface&apos;s language.</extracomment>
        <translation>****** Mensagem Técnica ******</translation>
    </message>
</context>
<context>
    <name>orbek::TF_FiltroGlobal</name>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado !</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Estilo válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Verifique que el CRITERIO DE SELECCIÓN no tenga errores.</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Movimento_Bancario_Detalhe_Novo</name>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Detalhes Movimento de Contas</source>
        <translation>Detalles Movimiento de Cuentas</translation>
    </message>
    <message>
        <source>Movimento de Contas não está aberto.</source>
        <translation>Movimiento de Cuentas no está abierto.</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡¡Compromiso Desactivado!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>¡¡Compromiso no activado para Finanzas!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>¡El Objeto de Costo no está activo!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>¡Objeto de Costo no registrado o no pertenece al compromiso informado!</translation>
    </message>
    <message>
        <source>O movimento foi gravado, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>El movimiento fue grabado, pero los saldos no pudieron actualizarse. Pulse F9 para actualizarlos.</translation>
    </message>
    <message>
        <source>Valor grande demais: com ele, o total do dia ou o saldo da conta passaria de 9.999.999.999.999,99. Informe um valor menor.</source>
        <translation>Importe demasiado grande: con él, el total del día o el saldo de la cuenta superaría 9.999.999.999.999,99. Informe un importe menor.</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Nenhuma empresa escolhida.</source>
        <translation>Ninguna empresa seleccionada.</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Data inválida !</source>
        <translation>¡Fecha no válida!</translation>
    </message>
    <message>
        <source>Escolha uma conta antes de consultar.</source>
        <translation>Elija una cuenta antes de consultar.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Número de Conta Corrente Inválido !</source>
        <translation>¡Número de Cuenta Corriente no Válido!</translation>
    </message>
    <message>
        <source>É obrigatório informar um Objeto de Custo!</source>
        <translation>¡Es obligatorio informar un Objeto de Costo!</translation>
    </message>
    <message>
        <source>Esta conta contábil não está permitida para lançamentos no movimento bancário! Verifique no cadastro de Plano de Contas, na aba &quot;Financeiro&quot;.</source>
        <translation>¡Esta cuenta contable no está permitida para movimientos bancarios! Verifique en el registro del Plan de Cuentas, en la pestaña &quot;Financiero&quot;.</translation>
    </message>
    <message>
        <source>Este empenho não está permitido para lançamentos no movimento bancário! Verifique no cadastro de Empenho.</source>
        <translation>¡Este compromiso no está permitido para movimientos bancarios! Verifique en el registro de Compromisos.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a conta contábil !</source>
        <translation>ATENCIÓN: ¡Es necesario informar la cuenta contable!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>¡El Objeto de Costo no está activo!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !</source>
        <translation>¡Objeto de Costo no registrado o no pertenece a la Cuenta Contable informada!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>¡Objeto de Costo no registrado o no pertenece al compromiso informado!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de Costo no permitido para esta Cuenta Contable! ¡Verificar Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable no válida, no pertenece a la empresa o no es visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Movimentos de contra-partida não podem ser excluídos!</source>
        <translation>¡Los movimientos de contrapartida no pueden eliminarse!</translation>
    </message>
    <message>
        <source>Movimento de Contas</source>
        <translation>Movimiento de Cuentas</translation>
    </message>
    <message>
        <source>&amp;Transferência</source>
        <translation>&amp;Transferencia</translation>
    </message>
    <message>
        <source>Realizar transferência</source>
        <translation>Realizar transferencia</translation>
    </message>
    <message>
        <source>Orig.</source>
        <translation>Orig.</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Conciliación</translation>
    </message>
    <message>
        <source>Nenhuma conta escolhida: informe uma conta da empresa antes da transferência.</source>
        <translation>Ninguna cuenta elegida: informe una cuenta de la empresa antes de la transferencia.</translation>
    </message>
    <message>
        <source>Nenhuma conta escolhida: informe uma conta da empresa antes de incluir um movimento.</source>
        <translation>Ninguna cuenta elegida: informe una cuenta de la empresa antes de incluir un movimiento.</translation>
    </message>
    <message>
        <source>Este movimento foi excluído por outro usuário depois que você o abriu.</source>
        <translation>Este movimiento fue eliminado por otro usuario después de que usted lo abrió.</translation>
    </message>
    <message>
        <source>Este movimento foi alterado por outro usuário depois que você o abriu. Ele foi lido de novo; faça a sua alteração outra vez.</source>
        <translation>Este movimiento fue modificado por otro usuario después de que usted lo abrió. Se leyó de nuevo; haga su modificación otra vez.</translation>
    </message>
    <message>
        <source>O movimento foi excluído, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>El movimiento fue eliminado, pero los saldos no pudieron actualizarse. Pulse F9 para actualizarlos.</translation>
    </message>
    <message>
        <source>A transferência foi gravada, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>La transferencia fue grabada, pero los saldos no pudieron actualizarse. Pulse F9 para actualizarlos.</translation>
    </message>
    <message>
        <source>O histórico %1 não existe. Informe um histórico cadastrado (F3 mostra a lista).</source>
        <translation>El concepto %1 no existe. Informe un concepto registrado (F3 muestra la lista).</translation>
    </message>
    <message>
        <source>O campo %1 é obrigatório.</source>
        <translation>El campo %1 es obligatorio.</translation>
    </message>
    <message>
        <source>A espécie %1 não existe. Informe uma espécie cadastrada (F3 mostra a lista).</source>
        <translation>La clase %1 no existe. Informe una clase registrada (F3 muestra la lista).</translation>
    </message>
</context>
<context>
    <name>orbek::TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>orbek::TF_PesquisaGlobal5Report</name>
    <message>
        <source>A pesquisa não tem a coluna de situação %1.</source>
        <translation>La búsqueda no tiene la columna de situación %1.</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>orbek::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Relatorio_Default</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Transferencia_Manual</name>
    <message>
        <source>Transferência Bancária</source>
        <translation>Transferencia bancaria</translation>
    </message>
    <message>
        <source>Realiza transferência</source>
        <translation>Realiza la transferencia</translation>
    </message>
    <message>
        <source>Cancela operação</source>
        <translation>Cancela la operación</translation>
    </message>
    <message>
        <source>Câmbio de </source>
        <translation>Cambio del </translation>
    </message>
    <message>
        <source>Código Empresa Inexistente! </source>
        <translation>¡Código de empresa inexistente! </translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Informe a conta corrente da transferência!</source>
        <translation>¡Informe la cuenta corriente de la transferencia!</translation>
    </message>
    <message>
        <source>Informe o histórico da transferência!</source>
        <translation>¡Informe el concepto de la transferencia!</translation>
    </message>
    <message>
        <source>Informe o valor correto / válido para a transferência!</source>
        <translation>¡Informe el importe correcto / válido para la transferencia!</translation>
    </message>
    <message>
        <source>Deseja executar essa Transferência Bancária?</source>
        <translation>¿Desea ejecutar esta transferencia bancaria?</translation>
    </message>
    <message>
        <source>Transferência Bancária Concluída!</source>
        <translation>¡Transferencia bancaria concluida!</translation>
    </message>
    <message>
        <source>Valor acima do limite: o maior aceito é %1.</source>
        <translation>Valor por encima del límite: el mayor aceptado es %1.</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>O câmbio da transferência foi lido de novo. Confira-o e confirme a transferência outra vez.</source>
        <translation>El tipo de cambio de la transferencia se leyó de nuevo. Verifíquelo y confirme la transferencia otra vez.</translation>
    </message>
    <message>
        <source>Informe o câmbio da transferência: entre moedas diferentes ele deve ser maior que zero!</source>
        <translation>¡Informe el tipo de cambio de la transferencia: entre monedas diferentes debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>A conta %1 está inativa e não pode ser usada na transferência. Escolha uma conta ativa!</source>
        <translation>La cuenta %1 está inactiva y no puede usarse en la transferencia. ¡Elija una cuenta activa!</translation>
    </message>
    <message>
        <source>O campo %1 contém um caractere que não pode ser gravado (caractere nulo ou inválido). Corrija o texto.</source>
        <translation>El campo %1 contiene un carácter que no puede grabarse (carácter nulo o no válido). Corrija el texto.</translation>
    </message>
</context>
<context>
    <name>platform::report::PreviewDialog</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Ampliar</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Reduzir</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>platform::ui::DbEdit</name>
    <message>
        <source>O campo %1 tem um caractere que não pode ser gravado (um caractere nulo ou inválido, vindo de um texto colado). Apague-o e digite o texto de novo.</source>
        <translation>El campo %1 tiene un carácter que no puede grabarse (un carácter nulo o no válido, venido de un texto pegado). Bórrelo y escriba el texto de nuevo.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo %2.</source>
        <translation>&apos;%1&apos; no es un valor válido para el campo %2.</translation>
    </message>
</context>
<context>
    <name>platform::ui::DbGrid</name>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo escribir el archivo %1: %2</translation>
    </message>
    <message>
        <source>lista.csv</source>
        <translation>lista.csv</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Planilhas CSV (*.csv)</source>
        <translation>Hojas de cálculo CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>platform::ui::LanguageDispatcher</name>
    <message>
        <source>Não foi possível carregar as traduções do idioma %1 (%2).</source>
        <translation>No fue posible cargar las traducciones del idioma %1 (%2).</translation>
    </message>
</context>
</TS>
