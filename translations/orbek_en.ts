<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>BaseConciliacao</name>
    <message>
        <source>Importação cancelada: nada foi gravado.</source>
        <translation>Import cancelled: nothing was saved.</translation>
    </message>
    <message>
        <source>O extrato %1 não foi encontrado.</source>
        <translation>Statement %1 was not found.</translation>
    </message>
    <message>
        <source>O movimento %1 já foi conciliado por outro usuário. Abra o extrato de novo.</source>
        <translation>Movement %1 has already been reconciled by another user. Open the statement again.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato não tem movimento para conciliar.</source>
        <translation>Statement line %1 has no movement to reconcile.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato já foi conciliada por outro usuário. Abra o extrato de novo.</source>
        <translation>Statement line %1 has already been reconciled by another user. Open the statement again.</translation>
    </message>
    <message>
        <source>O movimento %1 não existe mais.</source>
        <translation>Movement %1 no longer exists.</translation>
    </message>
    <message>
        <source>A linha %1 do extrato não está conciliada.</source>
        <translation>Statement line %1 is not reconciled.</translation>
    </message>
</context>
<context>
    <name>BlockRunner</name>
    <message>
        <source>A rotina %1 não existe.</source>
        <translation>Routine %1 does not exist.</translation>
    </message>
    <message>
        <source>O parâmetro %1 não foi informado.</source>
        <translation>Parameter %1 was not given.</translation>
    </message>
</context>
<context>
    <name>CalendarButton</name>
    <message>
        <source>Calendário</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Escolher a data no calendário (Alt+↓)</source>
        <translation>Choose the date in the calendar (Alt+↓)</translation>
    </message>
</context>
<context>
    <name>Conciliacao</name>
    <message>
        <source>conciliada automaticamente</source>
        <translation>reconciled automatically</translation>
    </message>
    <message>
        <source>sugerida</source>
        <translation>suggested</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>sem correspondência</source>
        <translation>no match</translation>
    </message>
    <message>
        <source>conciliada</source>
        <translation>reconciled</translation>
    </message>
    <message>
        <source>A linha %1 do extrato já está conciliada.</source>
        <translation>Statement line %1 is already reconciled.</translation>
    </message>
    <message>
        <source>Escolha ao menos um movimento.</source>
        <translation>Choose at least one movement.</translation>
    </message>
    <message>
        <source>O movimento %1 não está entre os movimentos em aberto da conta.</source>
        <translation>Movement %1 is not among the account&apos;s open movements.</translation>
    </message>
    <message>
        <source>O movimento %1 foi escolhido duas vezes.</source>
        <translation>Movement %1 was chosen twice.</translation>
    </message>
    <message>
        <source>O movimento %1 é um crédito e a linha do extrato é um débito.</source>
        <translation>Movement %1 is a credit and the statement line is a debit.</translation>
    </message>
    <message>
        <source>O movimento %1 é um débito e a linha do extrato é um crédito.</source>
        <translation>Movement %1 is a debit and the statement line is a credit.</translation>
    </message>
    <message>
        <source>O movimento %1 já está na linha %2 do extrato.</source>
        <translation>Movement %1 is already on statement line %2.</translation>
    </message>
    <message>
        <source>A soma dos movimentos escolhidos (%1) difere do valor da linha (%2).</source>
        <translation>The sum of the chosen movements (%1) differs from the line&apos;s amount (%2).</translation>
    </message>
</context>
<context>
    <name>CriterionCheck</name>
    <message>
        <source>Não é permitido no critério: %1</source>
        <translation>Not allowed in the criterion: %1</translation>
    </message>
    <message>
        <source>comentários</source>
        <translation>comments</translation>
    </message>
    <message>
        <source>um critério tão longo</source>
        <translation>a criterion this long</translation>
    </message>
    <message>
        <source>mais de %1 parênteses aninhados</source>
        <translation>more than %1 nested parentheses</translation>
    </message>
    <message>
        <source>ponto e vírgula</source>
        <translation>semicolons</translation>
    </message>
    <message>
        <source>subconsultas</source>
        <translation>subqueries</translation>
    </message>
    <message>
        <source>parâmetros (:%1)</source>
        <translation>parameters (:%1)</translation>
    </message>
    <message>
        <source>esta construção</source>
        <translation>this construct</translation>
    </message>
    <message>
        <source>nomes qualificados (%1)</source>
        <translation>qualified names (%1)</translation>
    </message>
    <message>
        <source>o nome %1, que não é uma coluna da lista</source>
        <translation>the name %1, which is not a column of the list</translation>
    </message>
    <message>
        <source>a rotina %1</source>
        <translation>the routine %1</translation>
    </message>
    <message>
        <source>um critério de mais de %1 caracteres</source>
        <translation>a criterion of more than %1 characters</translation>
    </message>
    <message>
        <source>O critério termina dentro de um texto, nome ou comentário.</source>
        <translation>The criterion ends inside a text, name or comment.</translation>
    </message>
    <message>
        <source>texto depois da condição (%1)</source>
        <translation>text after the condition (%1)</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Já existe um banco de dados com o nome &apos;%1&apos; nesta sessão.</source>
        <translation>A database named &apos;%1&apos; already exists in this session.</translation>
    </message>
    <message>
        <source>Não é possível alterar os parâmetros de um banco de dados conectado.</source>
        <translation>The parameters of a connected database cannot be changed.</translation>
    </message>
    <message>
        <source>Driver de banco de dados &apos;%1&apos; não encontrado.</source>
        <translation>Database driver &apos;%1&apos; not found.</translation>
    </message>
    <message>
        <source>O banco de dados &apos;%1&apos; não está conectado.</source>
        <translation>Database &apos;%1&apos; is not connected.</translation>
    </message>
</context>
<context>
    <name>DatabaseError</name>
    <message>
        <source>Já existe um registro com a mesma chave.</source>
        <translation>A record with the same key already exists.</translation>
    </message>
    <message>
        <source>Já existe um registro com a mesma chave (%1).</source>
        <translation>A record with the same key already exists (%1).</translation>
    </message>
    <message>
        <source>O registro faz referência a um registro que não existe, ou ainda é referenciado por outro.</source>
        <translation>The record refers to a record that does not exist, or is still referred to by another.</translation>
    </message>
    <message>
        <source>Um campo obrigatório não foi preenchido.</source>
        <translation>A required field was not filled in.</translation>
    </message>
    <message>
        <source>O campo %1 é obrigatório.</source>
        <translation>Field %1 is required.</translation>
    </message>
    <message>
        <source>Um valor não atende às regras da tabela.</source>
        <translation>A value breaks the table&apos;s rules.</translation>
    </message>
    <message>
        <source>Um valor não atende às regras da tabela (%1).</source>
        <translation>A value breaks the table&apos;s rules (%1).</translation>
    </message>
    <message>
        <source>O banco de dados está em uso por outro usuário. Tente novamente.</source>
        <translation>The database is in use by another user. Try again.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados.</source>
        <translation>The database could not be opened.</translation>
    </message>
    <message>
        <source>Memória insuficiente para executar o comando.</source>
        <translation>Not enough memory to run the statement.</translation>
    </message>
    <message>
        <source>Valor grande demais para o banco de dados.</source>
        <translation>Value too large for the database.</translation>
    </message>
    <message>
        <source>Comando SQL inválido: %1</source>
        <translation>Invalid SQL statement: %1</translation>
    </message>
    <message>
        <source>Erro do banco de dados: %1</source>
        <translation>Database error: %1</translation>
    </message>
    <message>
        <source>Erro interno do banco de dados: %1</source>
        <translation>Internal database error: %1</translation>
    </message>
    <message>
        <source>Erro desconhecido em uma função do banco de dados.</source>
        <translation>Unknown error in a database function.</translation>
    </message>
    <message>
        <source>Outro usuário está alterando este registro neste momento. Aguarde alguns instantes e tente novamente.</source>
        <translation>Another user is changing this record right now. Wait a few moments and try again.</translation>
    </message>
    <message>
        <source>O banco de dados demorou demais para responder e o comando foi cancelado. Tente novamente; se continuar, avise o administrador do sistema.</source>
        <translation>The database took too long to answer and the statement was cancelled. Try again; if it persists, tell the system administrator.</translation>
    </message>
    <message>
        <source>Erro de leitura ou gravação no banco de dados. Verifique o disco ou a rede e tente novamente.</source>
        <translation>Database read or write error. Check the disk or the network and try again.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente.</source>
        <translation>The database disk is full: nothing was saved. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura: nada foi gravado. Peça ao administrador do sistema permissão de gravação no arquivo e na sua pasta.</source>
        <translation>The database is read-only: nothing was saved. Ask the system administrator for write permission on the file and its folder.</translation>
    </message>
    <message>
        <source>Você não tem permissão para esta operação no banco de dados. Peça acesso ao administrador do sistema.</source>
        <translation>You do not have permission for this operation on the database. Ask the system administrator for access.</translation>
    </message>
    <message>
        <source>O arquivo do banco de dados está danificado. Não continue trabalhando nele: avise o administrador do sistema para restaurar a cópia de segurança.</source>
        <translation>The database file is damaged. Do not keep working on it: tell the system administrator to restore the backup.</translation>
    </message>
    <message>
        <source>Um valor informado não tem o formato que o banco de dados espera (um número, uma data ou um texto). Confira o que foi digitado.</source>
        <translation>A value entered does not have the format the database expects (a number, a date or a text). Check what was typed.</translation>
    </message>
</context>
<context>
    <name>DbDateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; is not a valid value for field &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>GridLocalizer</name>
    <message>
        <source>O arquivo de traduções da grade %1 não pôde ser lido: %2</source>
        <translation>The grid translation file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>o texto não está em UTF-8.</source>
        <translation>the text is not UTF-8.</translation>
    </message>
    <message>
        <source>linha %1: nome de idioma inválido.</source>
        <translation>line %1: invalid language name.</translation>
    </message>
    <message>
        <source>linha %1: esperava-se &quot;Identificador=texto&quot;.</source>
        <translation>line %1: &quot;Identifier=text&quot; expected.</translation>
    </message>
    <message>
        <source>linha %1: texto fora da seção de um idioma.</source>
        <translation>line %1: text outside a language section.</translation>
    </message>
</context>
<context>
    <name>LeituraExtrato</name>
    <message>
        <source>código do banco</source>
        <translation>bank code</translation>
    </message>
    <message>
        <source>lote de serviço</source>
        <translation>service batch</translation>
    </message>
    <message>
        <source>tipo de registro</source>
        <translation>record type</translation>
    </message>
    <message>
        <source>tipo de inscrição da empresa</source>
        <translation>company registration type</translation>
    </message>
    <message>
        <source>inscrição da empresa</source>
        <translation>company registration number</translation>
    </message>
    <message>
        <source>convênio</source>
        <translation>agreement code</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>branch</translation>
    </message>
    <message>
        <source>dígito da agência</source>
        <translation>branch check digit</translation>
    </message>
    <message>
        <source>conta corrente</source>
        <translation>checking account</translation>
    </message>
    <message>
        <source>dígito da conta</source>
        <translation>account check digit</translation>
    </message>
    <message>
        <source>dígito da agência/conta</source>
        <translation>branch/account check digit</translation>
    </message>
    <message>
        <source>nome da empresa</source>
        <translation>company name</translation>
    </message>
    <message>
        <source>nome do banco</source>
        <translation>bank name</translation>
    </message>
    <message>
        <source>código remessa/retorno</source>
        <translation>remittance/return code</translation>
    </message>
    <message>
        <source>data de geração do arquivo</source>
        <translation>file creation date</translation>
    </message>
    <message>
        <source>hora de geração do arquivo</source>
        <translation>file creation time</translation>
    </message>
    <message>
        <source>número sequencial do arquivo</source>
        <translation>file sequence number</translation>
    </message>
    <message>
        <source>versão do leiaute do arquivo</source>
        <translation>file layout version</translation>
    </message>
    <message>
        <source>densidade de gravação</source>
        <translation>recording density</translation>
    </message>
    <message>
        <source>reservado ao banco</source>
        <translation>reserved for the bank</translation>
    </message>
    <message>
        <source>reservado à empresa</source>
        <translation>reserved for the company</translation>
    </message>
    <message>
        <source>tipo de operação</source>
        <translation>operation type</translation>
    </message>
    <message>
        <source>tipo de serviço</source>
        <translation>service type</translation>
    </message>
    <message>
        <source>forma de lançamento</source>
        <translation>entry method</translation>
    </message>
    <message>
        <source>versão do leiaute do lote</source>
        <translation>batch layout version</translation>
    </message>
    <message>
        <source>data do saldo inicial</source>
        <translation>opening balance date</translation>
    </message>
    <message>
        <source>valor do saldo inicial</source>
        <translation>opening balance amount</translation>
    </message>
    <message>
        <source>situação do saldo inicial</source>
        <translation>opening balance status</translation>
    </message>
    <message>
        <source>posição do saldo inicial</source>
        <translation>opening balance position</translation>
    </message>
    <message>
        <source>moeda</source>
        <translation>currency</translation>
    </message>
    <message>
        <source>número de sequência do extrato</source>
        <translation>statement sequence number</translation>
    </message>
    <message>
        <source>número sequencial do registro no lote</source>
        <translation>record sequence number in the batch</translation>
    </message>
    <message>
        <source>código do segmento</source>
        <translation>segment code</translation>
    </message>
    <message>
        <source>natureza do lançamento</source>
        <translation>entry nature</translation>
    </message>
    <message>
        <source>tipo do complemento</source>
        <translation>supplement type</translation>
    </message>
    <message>
        <source>complemento do lançamento</source>
        <translation>entry supplement</translation>
    </message>
    <message>
        <source>identificação de isenção da CPMF</source>
        <translation>CPMF exemption flag</translation>
    </message>
    <message>
        <source>data contábil</source>
        <translation>accounting date</translation>
    </message>
    <message>
        <source>data do lançamento</source>
        <translation>entry date</translation>
    </message>
    <message>
        <source>valor do lançamento</source>
        <translation>entry amount</translation>
    </message>
    <message>
        <source>tipo do lançamento</source>
        <translation>entry type</translation>
    </message>
    <message>
        <source>categoria do lançamento</source>
        <translation>entry category</translation>
    </message>
    <message>
        <source>código do histórico no banco</source>
        <translation>bank&apos;s description code</translation>
    </message>
    <message>
        <source>histórico do lançamento no banco</source>
        <translation>bank&apos;s description of the entry</translation>
    </message>
    <message>
        <source>número do documento/complemento</source>
        <translation>document/supplement number</translation>
    </message>
    <message>
        <source>saldo bloqueado acima de 24 horas</source>
        <translation>balance blocked over 24 hours</translation>
    </message>
    <message>
        <source>limite da conta</source>
        <translation>account limit</translation>
    </message>
    <message>
        <source>saldo bloqueado até 24 horas</source>
        <translation>balance blocked up to 24 hours</translation>
    </message>
    <message>
        <source>data do saldo final</source>
        <translation>closing balance date</translation>
    </message>
    <message>
        <source>valor do saldo final</source>
        <translation>closing balance amount</translation>
    </message>
    <message>
        <source>situação do saldo final</source>
        <translation>closing balance status</translation>
    </message>
    <message>
        <source>posição do saldo final</source>
        <translation>closing balance position</translation>
    </message>
    <message>
        <source>quantidade de registros do lote</source>
        <translation>batch record count</translation>
    </message>
    <message>
        <source>somatória dos valores a débito</source>
        <translation>sum of the debit amounts</translation>
    </message>
    <message>
        <source>somatória dos valores a crédito</source>
        <translation>sum of the credit amounts</translation>
    </message>
    <message>
        <source>quantidade de lotes do arquivo</source>
        <translation>file batch count</translation>
    </message>
    <message>
        <source>quantidade de registros do arquivo</source>
        <translation>file record count</translation>
    </message>
    <message>
        <source>quantidade de contas para conciliação</source>
        <translation>number of accounts for reconciliation</translation>
    </message>
    <message>
        <source>%1 (posições %2 a %3) %4</source>
        <translation>%1 (positions %2 to %3) %4</translation>
    </message>
    <message>
        <source>deveria ter só algarismos e traz &quot;%1&quot;</source>
        <translation>should have digits only but has &quot;%1&quot;</translation>
    </message>
    <message>
        <source>não é uma data válida (DDMMAAAA): &quot;%1&quot;</source>
        <translation>is not a valid date (DDMMYYYY): &quot;%1&quot;</translation>
    </message>
    <message>
        <source>deveria ser D (devedor) ou C (credor) e traz &quot;%1&quot;</source>
        <translation>should be D (debit balance) or C (credit balance) but has &quot;%1&quot;</translation>
    </message>
    <message>
        <source>banco %1, agência %2, conta %3</source>
        <translation>bank %1, branch %2, account %3</translation>
    </message>
    <message>
        <source>os valores somados passam do que um extrato pode ter</source>
        <translation>the amounts add up to more than a statement can hold</translation>
    </message>
    <message>
        <source>o arquivo está vazio</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>o registro tem %1 posições; o leiaute CNAB 240 pede 240</source>
        <translation>the record has %1 positions; the CNAB 240 layout requires 240</translation>
    </message>
    <message>
        <source>o lote %1 (linha %2) não tem trailer de lote (registro 5)</source>
        <translation>batch %1 (line %2) has no batch trailer (record 5)</translation>
    </message>
    <message>
        <source>o arquivo termina sem o trailer de arquivo (registro 9)</source>
        <translation>the file ends without the file trailer (record 9)</translation>
    </message>
    <message>
        <source>há registros depois do trailer de arquivo (registro 9)</source>
        <translation>there are records after the file trailer (record 9)</translation>
    </message>
    <message>
        <source>o arquivo deveria começar pelo header de arquivo (registro 0), e começa pelo registro &quot;%1&quot;</source>
        <translation>the file should start with the file header (record 0), but starts with record &quot;%1&quot;</translation>
    </message>
    <message>
        <source>traz &quot;%1&quot;, e o arquivo é do banco %2</source>
        <translation>has &quot;%1&quot;, but the file is from bank %2</translation>
    </message>
    <message>
        <source>traz &quot;%1&quot;, que não é registro de extrato (0, 1, 3, 5 ou 9)</source>
        <translation>has &quot;%1&quot;, which is not a statement record (0, 1, 3, 5 or 9)</translation>
    </message>
    <message>
        <source>o arquivo tem um segundo header de arquivo (registro 0)</source>
        <translation>the file has a second file header (record 0)</translation>
    </message>
    <message>
        <source>deveria ser 0000 no header de arquivo e traz &quot;%1&quot;</source>
        <translation>should be 0000 in the file header but has &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o lote %1 (linha %2) não tem trailer de lote (registro 5) antes do lote seguinte</source>
        <translation>batch %1 (line %2) has no batch trailer (record 5) before the next batch</translation>
    </message>
    <message>
        <source>é &quot;%1&quot;: o arquivo não é um extrato para conciliação bancária (serviço 04)</source>
        <translation>is &quot;%1&quot;: the file is not a bank reconciliation statement (service 04)</translation>
    </message>
    <message>
        <source>é %1, e o lote anterior foi o %2</source>
        <translation>is %1, but the previous batch was %2</translation>
    </message>
    <message>
        <source>o lote %1 é do %2, e o arquivo começou pelo %3: um extrato traz uma conta só</source>
        <translation>batch %1 is for %2, but the file began with %3: a statement covers one account only</translation>
    </message>
    <message>
        <source>o saldo inicial do lote %1 (%2) não é o saldo final do lote anterior (%3)</source>
        <translation>the opening balance of batch %1 (%2) is not the closing balance of the previous batch (%3)</translation>
    </message>
    <message>
        <source>o registro de detalhe (registro 3) está fora de um lote</source>
        <translation>the detail record (record 3) is outside a batch</translation>
    </message>
    <message>
        <source>é &quot;%1&quot;; o extrato para conciliação só tem o segmento E</source>
        <translation>is &quot;%1&quot;; the reconciliation statement has segment E only</translation>
    </message>
    <message>
        <source>é %1, e o registro anterior do lote foi o %2</source>
        <translation>is %1, but the previous record of the batch was %2</translation>
    </message>
    <message>
        <source>deveria ser D (débito) ou C (crédito) e traz &quot;%1&quot;</source>
        <translation>should be D (debit) or C (credit) but has &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o trailer de lote (registro 5) está fora de um lote</source>
        <translation>the batch trailer (record 5) is outside a batch</translation>
    </message>
    <message>
        <source>diz %1, e o lote tem %2 (header, %3 lançamentos e trailer)</source>
        <translation>says %1, but the batch has %2 (header, %3 entries and trailer)</translation>
    </message>
    <message>
        <source>é %1, e o saldo inicial com os lançamentos do lote dá %2</source>
        <translation>is %1, but the opening balance plus the batch&apos;s entries gives %2</translation>
    </message>
    <message>
        <source>é %1, e os lançamentos do lote somam %2</source>
        <translation>is %1, but the batch&apos;s entries add up to %2</translation>
    </message>
    <message>
        <source>deveria ser 9999 no trailer de arquivo e traz &quot;%1&quot;</source>
        <translation>should be 9999 in the file trailer but has &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o arquivo não traz nenhum lote de extrato</source>
        <translation>the file holds no statement batch</translation>
    </message>
    <message>
        <source>diz %1, e o arquivo tem %2</source>
        <translation>says %1, but the file has %2</translation>
    </message>
    <message>
        <source>é %1, e o registro está no lote %2</source>
        <translation>is %1, but the record is in batch %2</translation>
    </message>
    <message>
        <source>o registro é da agência %1, conta %2, e o lote é da agência %3, conta %4</source>
        <translation>the record is for branch %1, account %2, but the batch is for branch %3, account %4</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser aberto (%1)</source>
        <translation>the file could not be opened (%1)</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser aberto</source>
        <translation>the file could not be opened</translation>
    </message>
    <message>
        <source>o leitor de OFX %1 não pôde ser iniciado (%2)</source>
        <translation>the OFX reader %1 could not be started (%2)</translation>
    </message>
    <message>
        <source>a biblioteca OFX não terminou de ler o arquivo em %1 segundos; o arquivo pode estar corrompido</source>
        <translation>the OFX library did not finish reading the file within %1 seconds; the file may be corrupt</translation>
    </message>
    <message>
        <source>caiu</source>
        <translation>crashed</translation>
    </message>
    <message>
        <source>terminou com o código %1</source>
        <translation>exited with code %1</translation>
    </message>
    <message>
        <source>a biblioteca OFX falhou ao ler o arquivo (o leitor de OFX %1)</source>
        <translation>the OFX library failed to read the file (the OFX reader %1)</translation>
    </message>
    <message>
        <source>transação %1: %2</source>
        <translation>transaction %1: %2</translation>
    </message>
    <message>
        <source>o banco informou no arquivo o erro %1 (%2)</source>
        <translation>the bank reported error %1 in the file (%2)</translation>
    </message>
    <message>
        <source>o arquivo traz mais de uma conta; um extrato traz uma conta só</source>
        <translation>the file holds more than one account; a statement covers one account only</translation>
    </message>
    <message>
        <source>o arquivo é extrato de cartão de crédito ou de investimentos, não de conta bancária</source>
        <translation>the file is a credit card or investment statement, not a bank account statement</translation>
    </message>
    <message>
        <source>o saldo (LEDGERBAL) %1 não é um valor em centavos</source>
        <translation>the balance (LEDGERBAL) %1 is not an amount in cents</translation>
    </message>
    <message>
        <source>a transação não tem valor (TRNAMT)</source>
        <translation>the transaction has no amount (TRNAMT)</translation>
    </message>
    <message>
        <source>a transação não tem data (DTPOSTED)</source>
        <translation>the transaction has no date (DTPOSTED)</translation>
    </message>
    <message>
        <source>a transação não tem identificação do banco (FITID)</source>
        <translation>the transaction has no bank identifier (FITID)</translation>
    </message>
    <message>
        <source>o valor %1 não é um valor em centavos</source>
        <translation>the amount %1 is not an amount in cents</translation>
    </message>
    <message>
        <source>a biblioteca OFX recusou o arquivo: %1</source>
        <translation>the OFX library rejected the file: %1</translation>
    </message>
    <message>
        <source>a biblioteca OFX não encontrou no arquivo um extrato bancário que saiba ler</source>
        <translation>the OFX library found no bank statement in the file that it can read</translation>
    </message>
    <message>
        <source>o arquivo traz mais de um extrato; importe um extrato de cada vez</source>
        <translation>the file holds more than one statement; import one statement at a time</translation>
    </message>
    <message>
        <source>o arquivo não diz de que banco é o extrato (BANKID)</source>
        <translation>the file does not say which bank the statement is from (BANKID)</translation>
    </message>
    <message>
        <source>o arquivo não diz de que conta é o extrato (ACCTID)</source>
        <translation>the file does not say which account the statement is for (ACCTID)</translation>
    </message>
    <message>
        <source>Extrato &quot;%1&quot;, linha %2: %3.</source>
        <translation>Statement &quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>Extrato &quot;%1&quot;: %2.</source>
        <translation>Statement &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>o arquivo não é um extrato OFX nem CNAB 240</source>
        <translation>the file is neither an OFX nor a CNAB 240 statement</translation>
    </message>
    <message>
        <source>o extrato é do banco %1, e a conta escolhida é do banco %2</source>
        <translation>the statement is from bank %1, but the chosen account is at bank %2</translation>
    </message>
    <message>
        <source>o extrato é da agência %1, conta %2, e a conta escolhida é a agência %3, conta %4</source>
        <translation>the statement is for branch %1, account %2, but the chosen account is branch %3, account %4</translation>
    </message>
    <message>
        <source>o extrato está em %1, e a conta escolhida é em %2</source>
        <translation>the statement is in %1, but the chosen account is in %2</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source>O módulo Movimento de Contas não pôde ser iniciado: %1</source>
        <translation>The Account Movements module could not start: %1</translation>
    </message>
    <message>
        <source>O módulo Movimento de Contas já foi encerrado (LibExit).</source>
        <translation>The Account Movements module has already been shut down (LibExit).</translation>
    </message>
    <message>
        <source>DBSync foi chamado sem a conexão do banco de dados.</source>
        <translation>DBSync was called without the database connection.</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>ModuleLibrary</name>
    <message>
        <source>não foi possível carregar o módulo %1: %2</source>
        <translation>could not load the module %1: %2</translation>
    </message>
    <message>
        <source>o módulo %1 não exporta %2: %3</source>
        <translation>the module %1 does not export %2: %3</translation>
    </message>
</context>
<context>
    <name>OracleDriver</name>
    <message>
        <source>O servidor do banco de dados não está configurado (ORBEK_SERVER_NAME ou server_name no arquivo de configurações).</source>
        <translation>The database server is not configured (ORBEK_SERVER_NAME or server_name in the settings file).</translation>
    </message>
</context>
<context>
    <name>OracleFormat</name>
    <message>
        <source>Formato de data não suportado: %1</source>
        <translation>Unsupported date format: %1</translation>
    </message>
    <message>
        <source>Formato numérico não suportado: %1</source>
        <translation>Unsupported number format: %1</translation>
    </message>
    <message>
        <source>Formato de TRUNC não suportado: %1</source>
        <translation>Unsupported TRUNC format: %1</translation>
    </message>
</context>
<context>
    <name>OracleFunctions</name>
    <message>
        <source>ORA-01858: &quot;%1&quot; não é uma data no formato %2.</source>
        <translation>ORA-01858: &quot;%1&quot; is not a date in format %2.</translation>
    </message>
    <message>
        <source>ORA-01428: argumento %1 fora do intervalo</source>
        <translation>ORA-01428: argument %1 is out of range</translation>
    </message>
    <message>
        <source>Número errado de argumentos para %1: %2.</source>
        <translation>Wrong number of arguments for %1: %2.</translation>
    </message>
    <message>
        <source>ORA-01722: número inválido: %1</source>
        <translation>ORA-01722: invalid number: %1</translation>
    </message>
    <message>
        <source>O resultado de %1 passaria de 4.000 caracteres, o limite de um texto no banco de dados.</source>
        <translation>The result of %1 would exceed 4,000 characters, the limit of a text in the database.</translation>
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
Settings (INI file, section [database]): server_name, password, role_password.
The file is $ORBEK_CONFIG, else orbek.ini beside the program, else ~/.config/orbek/orbek.ini;
the template is config/orbek.ini. The [demo] section (empresa, conta, data) picks where the screen
opens on the demo database.

Environment variables:
  ORBEK_CONFIG         settings file
  ORBEK_SERVER_NAME    database (wins over server_name)
  ORBEK_PASSWORD       password of user orbek$admin (wins over password)
  ORBEK_ROLE_PASSWORD  password of role ORBEK_USER (wins over role_password)
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  where the screen is shown

Exit: 0 all well; 1 failure (database, settings, module, display); 2 invalid argument.
</translation>
    </message>
    <message>
        <source>Programa principal do ERP, até onde o módulo &quot;Movimento de Contas&quot; o vê: abre o banco de dados
(criando o de demonstração quando o arquivo não existe), carrega o módulo e abre a tela.</source>
        <translation>The ERP&apos;s main program, as far as the module &quot;Movimento de Contas&quot; sees it: opens the database
(making the demo one when the file does not exist), loads the module and opens the screen.</translation>
    </message>
    <message>
        <source>banco de dados do ERP: um arquivo SQLite, ou um banco PostgreSQL dado por uma URI (postgresql://...) ou &quot;host=... dbname=...&quot;; recebe os dados de demonstração se não existir ou estiver vazio</source>
        <translation>the ERP database: an SQLite file, or a PostgreSQL database given by a URI (postgresql://...) or &quot;host=... dbname=...&quot;; gets the demo data when it does not exist or is empty</translation>
    </message>
    <message>
        <source>banco PostgreSQL</source>
        <translation>PostgreSQL database</translation>
    </message>
    <message>
        <source>não foi possível criar uma pasta temporária</source>
        <translation>could not create a temporary folder</translation>
    </message>
    <message>
        <source>ARQUIVO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>idioma: 1 português (padrão), 2 espanhol, 3 inglês</source>
        <translation>language: 1 Portuguese (default), 2 Spanish, 3 English</translation>
    </message>
    <message>
        <source>empresa padrão</source>
        <translation>default company</translation>
    </message>
    <message>
        <source>usuário do banco de dados</source>
        <translation>database user</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>abre a tela sem esperar por ela; o programa termina quando ela é fechada</source>
        <translation>opens the screen without waiting for it; the program ends when it is closed</translation>
    </message>
    <message>
        <source>biblioteca do módulo (padrão: ao lado do programa)</source>
        <translation>the module&apos;s library (default: beside the program)</translation>
    </message>
    <message>
        <source>grava uma imagem da tela aberta e termina; sem tela, usa a plataforma offscreen</source>
        <translation>saves a picture of the open screen and ends; without a display, uses the offscreen platform</translation>
    </message>
    <message>
        <source>ARQUIVO.png</source>
        <translation>FILE.png</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>argumento desconhecido: %1</source>
        <translation>unknown argument: %1</translation>
    </message>
    <message>
        <source>falta o valor de --%1</source>
        <translation>missing value for --%1</translation>
    </message>
    <message>
        <source>idioma inválido: %1 (use 1, 2 ou 3)</source>
        <translation>invalid language: %1 (use 1, 2 or 3)</translation>
    </message>
    <message>
        <source>empresa inválida: %1</source>
        <translation>invalid company: %1</translation>
    </message>
    <message>
        <source>informe o banco de dados com --db ARQUIVO</source>
        <translation>give the database with --db FILE</translation>
    </message>
    <message>
        <source>Use orbek-host --help para ver as opções.</source>
        <translation>Use orbek-host --help to see the options.</translation>
    </message>
    <message>
        <source>Banco de demonstração criado: %1</source>
        <translation>Demo database created: %1</translation>
    </message>
    <message>
        <source>nenhuma janela aberta para a imagem</source>
        <translation>no open window to take a picture of</translation>
    </message>
    <message>
        <source>não foi possível gravar a imagem %1</source>
        <translation>could not save the picture %1</translation>
    </message>
    <message>
        <source>Não há tela para mostrar o módulo: DISPLAY e WAYLAND_DISPLAY estão vazias.</source>
        <translation>There is no display to show the module on: DISPLAY and WAYLAND_DISPLAY are empty.</translation>
    </message>
    <message>
        <source>A tela %1 (DISPLAY) não responde: não há servidor X em %2.</source>
        <translation>Display %1 (DISPLAY) does not answer: there is no X server at %2.</translation>
    </message>
    <message>
        <source>Abra o programa numa sessão gráfica, ou use --screenshot ARQUIVO.png para gravar uma imagem da tela sem mostrá-la.</source>
        <translation>Start the program in a graphical session, or use --screenshot FILE.png to save a picture of the screen without showing it.</translation>
    </message>
    <message>
        <source>A pasta %1 do banco de dados não existe. Crie-a (mkdir -p &quot;%1&quot;) ou informe outro caminho com --db.</source>
        <translation>The database&apos;s folder %1 does not exist. Create it (mkdir -p &quot;%1&quot;) or give another path with --db.</translation>
    </message>
    <message>
        <source>%1 é uma pasta, não um banco de dados. Informe um arquivo com --db, por exemplo --db &quot;%2&quot;.</source>
        <translation>%1 is a folder, not a database. Give a file with --db, for instance --db &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A pasta %1 não permite gravar, e o banco de dados cria nela os arquivos do seu diário (-wal, -shm). Dê permissão de gravação à pasta ou copie o banco para uma pasta sua.</source>
        <translation>Folder %1 cannot be written, and the database makes its journal files there (-wal, -shm). Give the folder write permission or copy the database to a folder of your own.</translation>
    </message>
    <message>
        <source>O arquivo %1 está vazio e é somente leitura: o banco de demonstração não pode ser criado nele. Apague-o ou dê permissão de gravação (chmod u+w &quot;%1&quot;).</source>
        <translation>File %1 is empty and read-only: the demo database cannot be made in it. Delete it or give it write permission (chmod u+w &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados do ERP. Informe o banco certo com --db, ou tire este arquivo do lugar para que o banco de demonstração seja criado nele.</source>
        <translation>File %1 is not an ERP database. Give the right database with --db, or move this file away so that the demo database is made there.</translation>
    </message>
    <message>
        <source>O arquivo %1 é somente leitura, e o módulo grava nele. Dê permissão de gravação (chmod u+w &quot;%1&quot;) ou trabalhe numa cópia.</source>
        <translation>File %1 is read-only, and the module writes to it. Give it write permission (chmod u+w &quot;%1&quot;) or work on a copy.</translation>
    </message>
    <message>
        <source>a variável de ambiente ORBEK_ROLE_PASSWORD</source>
        <translation>the environment variable ORBEK_ROLE_PASSWORD</translation>
    </message>
    <message>
        <source>role_password em %1</source>
        <translation>role_password in %1</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 não existe. Crie-o a partir do modelo: mkdir -p &quot;%2&quot; &amp;&amp; cp &quot;%3&quot; &quot;%1&quot; &amp;&amp; chmod 600 &quot;%1&quot; (ou aponte ORBEK_CONFIG para outro arquivo).</source>
        <translation>The settings file %1 does not exist. Make it from the template: mkdir -p &quot;%2&quot; &amp;&amp; cp &quot;%3&quot; &quot;%1&quot; &amp;&amp; chmod 600 &quot;%1&quot; (or point ORBEK_CONFIG at another file).</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER não está configurada: escreva role_password na seção [database] de %1, ou defina ORBEK_ROLE_PASSWORD.</source>
        <translation>The password of role ORBEK_USER is not set: write role_password in the [database] section of %1, or set ORBEK_ROLE_PASSWORD.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER dada na variável de ambiente ORBEK_ROLE_PASSWORD não é a do banco %1. Corrija a variável, ou remova-a (unset ORBEK_ROLE_PASSWORD) para usar a de %2.</source>
        <translation>The password of role ORBEK_USER given in the environment variable ORBEK_ROLE_PASSWORD is not that of database %1. Correct the variable, or remove it (unset ORBEK_ROLE_PASSWORD) to use the one in %2.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER em role_password de %1 não é a do banco %2. Corrija-a no arquivo, ou informe com --db o banco feito com ela.</source>
        <translation>The password of role ORBEK_USER in role_password of %1 is not that of database %2. Correct it in the file, or give with --db the database made with it.</translation>
    </message>
    <message>
        <source>a senha não pode ir na linha de comando (--db): use o arquivo de senhas do PostgreSQL (~/.pgpass ou PGPASSFILE) ou a variável ORBEK_PASSWORD</source>
        <translation>the password cannot go on the command line (--db): use the PostgreSQL password file (~/.pgpass or PGPASSFILE) or the ORBEK_PASSWORD variable</translation>
    </message>
    <message>
        <source>a tela que o módulo abre: movimento (padrão) ou conciliacao</source>
        <translation>the screen the module opens: movimento (default) or conciliacao</translation>
    </message>
    <message>
        <source>TELA</source>
        <translation>SCREEN</translation>
    </message>
    <message>
        <source>tela desconhecida: %1 (movimento ou conciliacao)</source>
        <translation>unknown screen: %1 (movimento or conciliacao)</translation>
    </message>
</context>
<context>
    <name>Params</name>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado</source>
        <translation>Parameter &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>Nenhum valor informado para o parâmetro &apos;%1&apos;.</source>
        <translation>No value given for parameter &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>PostgresConnection</name>
    <message>
        <source>Não foi possível conectar ao servidor PostgreSQL: %1</source>
        <translation>Could not connect to the PostgreSQL server: %1</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>A transaction is already in progress.</translation>
    </message>
    <message>
        <source>A transação foi desfeita por um erro anterior; nada foi gravado.</source>
        <translation>The transaction was undone by an earlier error; nothing was saved.</translation>
    </message>
    <message>
        <source>Não foi possível conectar de novo ao servidor do banco de dados. Verifique se o servidor está no ar e tente outra vez.</source>
        <translation>Could not reconnect to the database server. Check that the server is up and try again.</translation>
    </message>
    <message>
        <source>A conexão com o servidor do banco de dados caiu (o servidor pode ter sido reiniciado): o que ainda não estava gravado não foi gravado. Tente de novo; o programa se conecta outra vez.</source>
        <translation>The connection to the database server dropped (the server may have been restarted): what was not yet saved was not saved. Try again; the program connects once more.</translation>
    </message>
</context>
<context>
    <name>PostgresStatement</name>
    <message>
        <source>A conexão com o banco de dados foi fechada.</source>
        <translation>The database connection was closed.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas: %1</source>
        <translation>The statement returns no rows: %1</translation>
    </message>
    <message>
        <source>A leitura destes dados foi interrompida por um erro anterior: leia-os de novo.</source>
        <translation>Reading this data was interrupted by an earlier error: read it again.</translation>
    </message>
</context>
<context>
    <name>QtInputService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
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
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Banco de dados &apos;%1&apos; não encontrado.</source>
        <translation>Database &apos;%1&apos; not found.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação com o dataset aberto.</source>
        <translation>This operation cannot be done while the dataset is open.</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado.</source>
        <translation>Field &apos;%1&apos; not found.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação com o dataset fechado.</source>
        <translation>This operation cannot be done while the dataset is closed.</translation>
    </message>
    <message>
        <source>Dataset não está em modo de edição ou inserção</source>
        <translation>Dataset is not in edit or insert mode</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; não pode ser modificado.</source>
        <translation>Field &apos;%1&apos; cannot be modified.</translation>
    </message>
    <message>
        <source>Não é possível modificar uma consulta somente leitura</source>
        <translation>A read-only query cannot be modified</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; deve ter um valor.</source>
        <translation>Field &apos;%1&apos; must have a value.</translation>
    </message>
    <message>
        <source>Não é possível executar esta operação em um dataset vazio.</source>
        <translation>This operation cannot be done on an empty dataset.</translation>
    </message>
    <message>
        <source>Não é possível mudar o modo de atualização com o dataset aberto.</source>
        <translation>The update mode cannot be changed while the dataset is open.</translation>
    </message>
    <message>
        <source>Não é possível mudar o modo de leitura com o dataset aberto.</source>
        <translation>The reading mode cannot be changed while the dataset is open.</translation>
    </message>
    <message>
        <source>Operação não permitida em um dataset unidirecional.</source>
        <translation>Operation not allowed on a unidirectional dataset.</translation>
    </message>
    <message>
        <source>O dataset não está em modo de atualizações em cache.</source>
        <translation>The dataset is not in cached updates mode.</translation>
    </message>
    <message>
        <source>O dataset não tem objeto de atualização.</source>
        <translation>The dataset has no update object.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível abrir a saída do relatório.</source>
        <translation>The report&apos;s output could not be opened.</translation>
    </message>
</context>
<context>
    <name>RolePassword</name>
    <message>
        <source>A senha do papel ORBEK_USER dada em %1 tem caracteres além de letras e algarismos.</source>
        <translation>The password of role ORBEK_USER given in %1 has characters other than letters and digits.</translation>
    </message>
    <message>
        <source>A senha do papel ORBEK_USER dada em %1 passa de %2 caracteres.</source>
        <translation>The password of role ORBEK_USER given in %1 is longer than %2 characters.</translation>
    </message>
</context>
<context>
    <name>RoutineFunctions</name>
    <message>
        <source>A rotina %1 não existe.</source>
        <translation>Routine %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 é um procedimento e não pode ser usado dentro de um comando SQL.</source>
        <translation>%1 is a procedure and cannot be used inside an SQL statement.</translation>
    </message>
</context>
<context>
    <name>RoutineRegistry</name>
    <message>
        <source>O parâmetro %1 não foi informado no comando: %2</source>
        <translation>Parameter %1 was not given in the statement: %2</translation>
    </message>
    <message>
        <source>de %1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>A rotina %1 recebe %2 argumento(s), não %3.</source>
        <translation>Routine %1 takes %2 argument(s), not %3.</translation>
    </message>
</context>
<context>
    <name>Services</name>
    <message>
        <source>O catálogo da unidade %1 está incorreto na operação %2: %3</source>
        <translation>The catalogue of unit %1 is wrong in operation %2: %3</translation>
    </message>
    <message>
        <source>A unidade %1 já está registrada.</source>
        <translation>Unit %1 is already registered.</translation>
    </message>
    <message>
        <source>O catálogo da unidade %1 está incorreto no tipo %2: %3</source>
        <translation>The catalogue of unit %1 is wrong in type %2: %3</translation>
    </message>
</context>
<context>
    <name>SoapClient</name>
    <message>
        <source>A interface %1 não está registrada.</source>
        <translation>Interface %1 is not registered.</translation>
    </message>
    <message>
        <source>O endereço &quot;%1&quot; não é um endereço http ou https.</source>
        <translation>The address &quot;%1&quot; is not an http or https address.</translation>
    </message>
    <message>
        <source>A interface %1 não tem a operação %2.</source>
        <translation>Interface %1 has no operation %2.</translation>
    </message>
    <message>
        <source>A resposta do serviço passa do limite de %1 bytes e foi abandonada.</source>
        <translation>The service&apos;s response exceeds the limit of %1 bytes and was abandoned.</translation>
    </message>
    <message>
        <source>O serviço não respondeu em %1 segundos.</source>
        <translation>The service did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>A comunicação com o serviço falhou (HTTP %1): %2</source>
        <translation>Communication with the service failed (HTTP %1): %2</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 não pode ser nulo.</source>
        <translation>Parameter %1 of operation %2 cannot be null.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um valor lógico.</source>
        <translation>Parameter %1 of operation %2 expects a Boolean value.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera uma data e hora válida.</source>
        <translation>Parameter %1 of operation %2 expects a valid date and time.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um número inteiro.</source>
        <translation>Parameter %1 of operation %2 expects an integer.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um número decimal.</source>
        <translation>Parameter %1 of operation %2 expects a decimal number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor de %2 (parâmetro %3 da operação %4).</source>
        <translation>&quot;%1&quot; is not a value of %2 (parameter %3 of operation %4).</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera o nome de um valor da enumeração.</source>
        <translation>Parameter %1 of operation %2 expects the name of a value of the enumeration.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 recebeu um objeto vazio.</source>
        <translation>Parameter %1 of operation %2 received an empty object.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um %3, não um %4.</source>
        <translation>Parameter %1 of operation %2 expects a %3, not a %4.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera um objeto.</source>
        <translation>Parameter %1 of operation %2 expects an object.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 espera uma lista de objetos.</source>
        <translation>Parameter %1 of operation %2 expects a list of objects.</translation>
    </message>
    <message>
        <source>A interface %1 não usa o estilo documento/literal.</source>
        <translation>Interface %1 does not use the document/literal style.</translation>
    </message>
    <message>
        <source>A operação %1 espera %2 parâmetros; foram dados %3.</source>
        <translation>Operation %1 expects %2 parameters; %3 were given.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita.</source>
        <translation>The service&apos;s response carries a document type declaration (DTD), which is not accepted.</translation>
    </message>
    <message>
        <source>A resposta do serviço é grande ou profunda demais para ser lida.</source>
        <translation>The service&apos;s response is too large or too deep to be read.</translation>
    </message>
    <message>
        <source>A resposta do serviço não é um XML válido: %1 (linha %2).</source>
        <translation>The service&apos;s response is not valid XML: %1 (line %2).</translation>
    </message>
    <message>
        <source>A resposta do serviço não é um envelope SOAP 1.1.</source>
        <translation>The service&apos;s response is not a SOAP 1.1 envelope.</translation>
    </message>
    <message>
        <source>O serviço recusou a operação %1 (%2): %3</source>
        <translation>The service refused operation %1 (%2): %3</translation>
    </message>
    <message>
        <source>A resposta do serviço não traz o elemento %1.</source>
        <translation>The service&apos;s response lacks the element %1.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz o valor &quot;%1&quot;, que não é válido no elemento %2.</source>
        <translation>The service&apos;s response carries the value &quot;%1&quot;, which is not valid in element %2.</translation>
    </message>
    <message>
        <source>Um valor decimal infinito ou indefinido não pode ser enviado ao serviço.</source>
        <translation>An infinite or undefined decimal value cannot be sent to the service.</translation>
    </message>
    <message>
        <source>O usuário da autenticação HTTP não pode conter dois-pontos.</source>
        <translation>The HTTP authentication user cannot contain a colon.</translation>
    </message>
    <message>
        <source>Um certificado de autoridade dado ao cliente do serviço não pôde ser lido (PEM).</source>
        <translation>A certificate authority given to the service client could not be read (PEM).</translation>
    </message>
    <message>
        <source>O certificado do cliente e a sua chave privada devem ser dados juntos.</source>
        <translation>The client certificate and its private key must be given together.</translation>
    </message>
    <message>
        <source>O certificado do cliente não pôde ser lido (PEM).</source>
        <translation>The client certificate could not be read (PEM).</translation>
    </message>
    <message>
        <source>A chave privada do certificado do cliente não pôde ser lida (PEM, RSA ou EC; confira a senha).</source>
        <translation>The private key of the client certificate could not be read (PEM, RSA or EC; check the password).</translation>
    </message>
    <message>
        <source>As credenciais só são enviadas por https; o endereço %1 usa http.</source>
        <translation>Credentials are sent over https only; the address %1 uses http.</translation>
    </message>
    <message>
        <source>Este computador não tem suporte a TLS para chamar %1.</source>
        <translation>This computer has no TLS support to call %1.</translation>
    </message>
    <message>
        <source>A resposta do serviço à operação %1 não é uma resposta HTTP válida.</source>
        <translation>The service&apos;s response to operation %1 is not a valid HTTP response.</translation>
    </message>
    <message>
        <source>A conexão segura com %1 foi recusada: %2</source>
        <translation>The secure connection to %1 was refused: %2</translation>
    </message>
    <message>
        <source>O serviço fechou a conexão sem responder à operação %1. A chamada não foi repetida: confira no serviço se ela foi executada.</source>
        <translation>The service closed the connection without answering operation %1. The call was not repeated: check in the service whether it was carried out.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao serviço em %1: %2</source>
        <translation>Could not connect to the service at %1: %2</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 traz o caractere %3 (na posição %4), que o XML não pode levar.</source>
        <translation>Parameter %1 of operation %2 carries the character %3 (at position %4), which XML cannot hold.</translation>
    </message>
    <message>
        <source>O valor %1 não cabe no parâmetro %2 da operação %3, um inteiro de %4 a %5.</source>
        <translation>The value %1 does not fit parameter %2 of operation %3, an integer from %4 to %5.</translation>
    </message>
    <message>
        <source>O parâmetro %1 da operação %2 não pode ser enviado: %3</source>
        <translation>Parameter %1 of operation %2 cannot be sent: %3</translation>
    </message>
    <message>
        <source>O cabeçalho SOAP %1 traz um caractere que o XML não pode levar.</source>
        <translation>The SOAP header %1 carries a character that XML cannot hold.</translation>
    </message>
    <message>
        <source>A resposta do serviço não foi lida dentro do tempo limite da chamada.</source>
        <translation>The service&apos;s response was not read within the call&apos;s time limit.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um texto de mais de %1 caracteres.</source>
        <translation>The service&apos;s response carries a text of more than %1 characters.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um elemento com mais de %1 atributos.</source>
        <translation>The service&apos;s response carries an element with more than %1 attributes.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz um nome de mais de %1 caracteres.</source>
        <translation>The service&apos;s response carries a name of more than %1 characters.</translation>
    </message>
    <message>
        <source>Os parâmetros da operação %1 da interface %2 não estão registrados: ela não pode ser chamada.</source>
        <translation>The parameters of operation %1 of interface %2 are not registered: it cannot be called.</translation>
    </message>
    <message>
        <source>A mensagem da operação %1 não pôde ser escrita.</source>
        <translation>The message of operation %1 could not be written.</translation>
    </message>
    <message>
        <source>A operação %1 devolve um envelope RetornoOf… de %2; o resultado dado é um %3.</source>
        <translation>Operation %1 returns a RetornoOf… envelope of %2; the result given is a %3.</translation>
    </message>
    <message>
        <source>A operação %1 devolve um %2; o resultado dado é um %3.</source>
        <translation>Operation %1 returns a %2; the result given is a %3.</translation>
    </message>
    <message>
        <source>O tipo do resultado da operação %1 não está registrado.</source>
        <translation>The result type of operation %1 is not registered.</translation>
    </message>
    <message>
        <source>O tipo %1 de %2 não está registrado na unidade %3.</source>
        <translation>Type %1 of %2 is not registered in unit %3.</translation>
    </message>
    <message>
        <source>Um registro lido (%1) não pode ser enviado ao serviço.</source>
        <translation>A record read from the service (%1) cannot be sent to it.</translation>
    </message>
    <message>
        <source>O elemento %1 traz o caractere %2 (na posição %3), que o XML não pode levar.</source>
        <translation>Element %1 carries the character %2 (at position %3), which XML cannot hold.</translation>
    </message>
    <message>
        <source>A resposta do serviço traz o elemento %1 no espaço de nomes &quot;%2&quot;, e não em &quot;%3&quot;.</source>
        <translation>The service&apos;s response carries the element %1 in the namespace &quot;%2&quot;, not in &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>SoapRegistry</name>
    <message>
        <source>A interface %1 já está registrada.</source>
        <translation>Interface %1 is already registered.</translation>
    </message>
    <message>
        <source>A classe %1 já está registrada pela unidade %2.</source>
        <translation>Class %1 is already registered by unit %2.</translation>
    </message>
</context>
<context>
    <name>SqliteConnection</name>
    <message>
        <source>O parâmetro DATABASE NAME não foi informado.</source>
        <translation>Parameter DATABASE NAME was not given.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation>Could not open database %1: %2</translation>
    </message>
    <message>
        <source>O texto deve ter um só comando: %1</source>
        <translation>The text must hold a single statement: %1</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>A transaction is already in progress.</translation>
    </message>
    <message>
        <source>A sequência %1 ainda não teve NEXTVAL nesta sessão.</source>
        <translation>Sequence %1 has had no NEXTVAL in this session yet.</translation>
    </message>
    <message>
        <source>A sequência %1 não existe.</source>
        <translation>Sequence %1 does not exist.</translation>
    </message>
</context>
<context>
    <name>SqliteStatement</name>
    <message>
        <source>A conexão com o banco de dados foi fechada.</source>
        <translation>The database connection was closed.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas: %1</source>
        <translation>The statement returns no rows: %1</translation>
    </message>
    <message>
        <source>A leitura destes dados foi interrompida por um erro anterior: leia-os de novo.</source>
        <translation>Reading this data was interrupted by an earlier error: read it again.</translation>
    </message>
</context>
<context>
    <name>Statement</name>
    <message>
        <source>O comando não tem o parâmetro número %1: %2</source>
        <translation>The statement has no parameter number %1: %2</translation>
    </message>
    <message>
        <source>Papel %1 não existe.</source>
        <translation>Role %1 does not exist.</translation>
    </message>
    <message>
        <source>Parâmetro %1: %2</source>
        <translation>Parameter %1: %2</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel ORBEK_USER não está configurada (ORBEK_ROLE_PASSWORD ou role_password em %1).</source>
        <translation>The password of role ORBEK_USER is not configured (ORBEK_ROLE_PASSWORD or role_password in %1).</translation>
    </message>
</context>
<context>
    <name>TF_Conciliacao_Bancaria</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Dias de tolerância</source>
        <translation>Tolerance days</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Search accounts (F3)</translation>
    </message>
    <message>
        <source>font-weight: bold; color: navy;</source>
        <translation>font-weight: bold; color: navy;</translation>
    </message>
    <message>
        <source>Mostrar</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Reconciliation</translation>
    </message>
    <message>
        <source>Linhas do extrato</source>
        <translation>Statement lines</translation>
    </message>
    <message>
        <source>Movimentos candidatos</source>
        <translation>Candidate movements</translation>
    </message>
    <message>
        <source>Todos os movimentos em aberto da mesma natureza</source>
        <translation>All open movements of the same type</translation>
    </message>
    <message>
        <source>&amp;Usar marcados</source>
        <translation>&amp;Use checked</translation>
    </message>
    <message>
        <source>&amp;Liberar linha</source>
        <translation>&amp;Release line</translation>
    </message>
    <message>
        <source>&amp;Criar movimento</source>
        <translation>Create &amp;movement</translation>
    </message>
    <message>
        <source>Gráfico</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Conciliação &amp;Bancária</source>
        <translation>&amp;Bank Reconciliation</translation>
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
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Save and insert a new record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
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
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation>Alt+Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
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
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Change the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print a checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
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
        <translation>Permissions</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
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
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Less or Equal</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Greater or Equal</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>(</source>
        <translation>(</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Open Parenthesis</translation>
    </message>
    <message>
        <source>)</source>
        <translation>)</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Close Parenthesis</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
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
        <translation>Date</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Pesquisar Histórico</source>
        <translation>Search history code</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa histórico (F3)</source>
        <translation>Search descriptions (F3)</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Pesquisar Espécie</source>
        <translation>Search species</translation>
    </message>
    <message>
        <source>Pesquisa espécie (F3)</source>
        <translation>Search kinds (F3)</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Pesquisar Empenho</source>
        <translation>Search commitment</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Pesquisar Objeto Custo</source>
        <translation>Search cost object</translation>
    </message>
    <message>
        <source>Pesquisa objeto de custo (F3)</source>
        <translation>Search cost objects (F3)</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Exchange Rate</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Previous Balance</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Current Balance</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Bal. excl. Post-dated Payables</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Bank Statement Balance</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Pesquisar Conta</source>
        <translation>Search account</translation>
    </message>
    <message>
        <source>Pesquisa contas (F3)</source>
        <translation>Search accounts (F3)</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lançamentos Demonstrativos</source>
        <translation>Memo Entries</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Run the query</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Previous Balance</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Current Balance</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Bal. excl. Post-dated Payables</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Bank Statement Balance</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Matches the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Matches the text at the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Matches the text at the end of the field</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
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
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lowercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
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
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lowercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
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
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lowercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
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
        <translation>Operation</translation>
    </message>
    <message>
        <source>Enviar Transferência</source>
        <translation>Send transfer</translation>
    </message>
    <message>
        <source>Receber Transferência</source>
        <translation>Receive transfer</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pesquisar Empresa</source>
        <translation>Search company</translation>
    </message>
    <message>
        <source>Pesquisa empresa (F3)</source>
        <translation>Search companies (F3)</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Pesquisar Conta</source>
        <translation>Search account</translation>
    </message>
    <message>
        <source>Pesquisa conta (F3)</source>
        <translation>Search accounts (F3)</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Pesquisar Histórico</source>
        <translation>Search history code</translation>
    </message>
    <message>
        <source>Pesquisa histórico (F3)</source>
        <translation>Search descriptions (F3)</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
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
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Translator</name>
    <message>
        <source>Um texto informado contém um caractere nulo (código 0), que o banco de dados não aceita: apague-o e digite de novo.</source>
        <translation>A text entered contains a null character (code 0), which the database does not accept: delete it and type it again.</translation>
    </message>
    <message>
        <source>Um texto informado contém um caractere inválido (metade de um caractere especial), que o banco de dados não aceita: apague-o e digite de novo.</source>
        <translation>A text entered contains an invalid character (half of a special character), which the database does not accept: delete it and type it again.</translation>
    </message>
</context>
<context>
    <name>U_ORBEK</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um nome de tabela ou coluna válido.</source>
        <translation>&quot;%1&quot; is not a valid table or column name.</translation>
    </message>
    <message>
        <source>O trecho de SQL &quot;%1&quot; não é aceito: só nomes, números, textos entre aspas simples, parênteses, vírgulas e operadores.</source>
        <translation>The SQL fragment &quot;%1&quot; is not accepted: only names, numbers, single-quoted texts, parentheses, commas and operators.</translation>
    </message>
</context>
<context>
    <name>UpdateSql</name>
    <message>
        <source>inclusão</source>
        <translation>insert</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>update</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>O objeto de atualização não tem instrução de %1.</source>
        <extracomment>%1 is the kind of statement: inclusão, alteração or exclusão</extracomment>
        <translation>The update object has no %1 statement.</translation>
    </message>
    <message>
        <source>Falha na atualização do registro: a instrução afetou %1 linhas em vez de uma.</source>
        <translation>Record update failed: the statement affected %1 rows instead of one.</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário depois de lido.</source>
        <translation>The record was changed or deleted by another user after it was read.</translation>
    </message>
</context>
<context>
    <name>Variant</name>
    <message>
        <source>Não é possível converter %1 para %2.</source>
        <translation>Cannot convert %1 to %2.</translation>
    </message>
</context>
<context>
    <name>ex_movimento_bancario</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>A pesquisa não tem a coluna %1.</source>
        <translation>The search has no column %1.</translation>
    </message>
    <message>
        <source>Número Conta</source>
        <translation>Account Number</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Conciliacao_Bancaria</name>
    <message>
        <source>Abrir extrato</source>
        <translation>Open statement</translation>
    </message>
    <message>
        <source>Extratos (*.ofx *.OFX *.ret *.RET *.txt *.TXT *.rem *.REM);;Todos (*)</source>
        <translation>Statements (*.ofx *.OFX *.ret *.RET *.txt *.TXT *.rem *.REM);;All (*)</translation>
    </message>
    <message>
        <source>Relatório de conciliação</source>
        <translation>Reconciliation report</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Nada a imprimir: abra um extrato.</source>
        <translation>Nothing to print: open a statement.</translation>
    </message>
    <message>
        <source>Conciliação Bancária</source>
        <translation>Bank Reconciliation</translation>
    </message>
    <message>
        <source>&amp;Abrir extrato</source>
        <translation>&amp;Open statement</translation>
    </message>
    <message>
        <source>Importa o arquivo de extrato do banco (OFX ou CNAB 240) - Ctrl+O</source>
        <translation>Imports the bank&apos;s statement file (OFX or CNAB 240) - Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Extratos importados</source>
        <translation>&amp;Imported statements</translation>
    </message>
    <message>
        <source>Abre um extrato importado antes - Ctrl+E</source>
        <translation>Opens a statement imported before - Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Confirma</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Concilia as linhas com movimento escolhido - F10</source>
        <translation>Reconciles the lines with a chosen movement - F10</translation>
    </message>
    <message>
        <source>&amp;Desfaz</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Desfaz a conciliação da linha - Ctrl+Z</source>
        <translation>Undoes the line&apos;s reconciliation - Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Relatório de conciliação em PDF - Ctrl+P</source>
        <translation>Reconciliation report in PDF - Ctrl+P</translation>
    </message>
    <message>
        <source>Todas as linhas</source>
        <translation>All lines</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Movimentos</source>
        <translation>Movements</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>Account not found! Please check!</translation>
    </message>
    <message>
        <source>Lendo %1...</source>
        <translation>Reading %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Escolha a conta antes de abrir o extrato.</source>
        <translation>Choose the account before opening the statement.</translation>
    </message>
    <message>
        <source>Importando %1...</source>
        <translation>Importing %1...</translation>
    </message>
    <message>
        <source>O extrato %1 já foi importado: nenhuma linha nova.</source>
        <translation>Statement %1 has already been imported: no new lines.</translation>
    </message>
    <message>
        <source>%1 linhas importadas; %2 já tinham sido importadas antes.</source>
        <translation>%1 lines imported; %2 had been imported before.</translation>
    </message>
    <message>
        <source>%1 linhas: %2 conciliadas automaticamente, %3 sugeridas, %4 manuais, %5 sem correspondência, %6 já conciliadas.</source>
        <translation>%1 lines: %2 reconciled automatically, %3 suggested, %4 manual, %5 without a match, %6 already reconciled.</translation>
    </message>
    <message>
        <source>(conciliado)</source>
        <translation>(reconciled)</translation>
    </message>
    <message>
        <source>Nenhuma linha com movimento escolhido para conciliar.</source>
        <translation>No line with a chosen movement to reconcile.</translation>
    </message>
    <message>
        <source>Conciliar %1 linhas do extrato?</source>
        <translation>Reconcile %1 statement lines?</translation>
    </message>
    <message>
        <source>A conciliação não foi gravada: %1</source>
        <translation>The reconciliation was not saved: %1</translation>
    </message>
    <message>
        <source>%1 linhas conciliadas.</source>
        <translation>%1 lines reconciled.</translation>
    </message>
    <message>
        <source>Desfazer a conciliação da linha de %1 (%2)?</source>
        <translation>Undo the reconciliation of the line of %1 (%2)?</translation>
    </message>
    <message>
        <source>O movimento %1 foi gravado, mas não tem o valor e a natureza da linha: escolha-o à mão.</source>
        <translation>Movement %1 was saved, but it does not have the line&apos;s amount and type: choose it by hand.</translation>
    </message>
    <message>
        <source>Saldos do período</source>
        <translation>Balances for the period</translation>
    </message>
    <message>
        <source>Saldo do livro</source>
        <translation>Book balance</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Bank Statement Balance</translation>
    </message>
    <message>
        <source>Saldo do extrato</source>
        <translation>Statement balance</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>só no livro</source>
        <translation>book only</translation>
    </message>
    <message>
        <source>pendente: %1</source>
        <translation>pending: %1</translation>
    </message>
    <message>
        <source>pendente</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Extrato</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Livro</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>extrato</source>
        <translation>statement</translation>
    </message>
    <message>
        <source>livro</source>
        <translation>book</translation>
    </message>
    <message>
        <source>Conciliação Bancária - extrato contra livro</source>
        <translation>Bank Reconciliation - statement against book</translation>
    </message>
    <message>
        <source>Conta %1 %2 - extrato %3 de %4 a %5</source>
        <translation>Account %1 %2 - statement %3 from %4 to %5</translation>
    </message>
    <message>
        <source>Saldo inicial do extrato: %1</source>
        <translation>Statement opening balance: %1</translation>
    </message>
    <message>
        <source>Saldo final do extrato: %1</source>
        <translation>Statement closing balance: %1</translation>
    </message>
    <message>
        <source>Linhas do extrato: %1; no livro: %2; diferença: %3; linhas sem movimento: %4</source>
        <translation>Statement lines: %1; in the book: %2; difference: %3; lines without a movement: %4</translation>
    </message>
    <message>
        <source>Movimentos só no livro: %1</source>
        <translation>Movements in the book only: %1</translation>
    </message>
    <message>
        <source>A conta não tem extrato importado.</source>
        <translation>The account has no imported statement.</translation>
    </message>
    <message>
        <source>%1. %2 a %3 — %4 (%5 de %6 linhas conciliadas)</source>
        <translation>%1. %2 to %3 — %4 (%5 of %6 lines reconciled)</translation>
    </message>
    <message>
        <source>Número do extrato (1 a %1):</source>
        <translation>Statement number (1 to %1):</translation>
    </message>
    <message>
        <source>Extratos importados</source>
        <translation>Imported statements</translation>
    </message>
</context>
<context>
    <name>orbek::TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>orbek::TF_EntryGrid2</name>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Check that the SELECTION CRITERION has no errors.</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Mostra a lista sem o filtro (Ctrl+Shift+F)</source>
        <translation>Shows the list without the filter (Ctrl+Shift+F)</translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <comment>the criterion and the extra condition</comment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Filtro ativo: %1 (Ctrl+Shift+F limpa)</source>
        <translation>Filter on: %1 (Ctrl+Shift+F clears it)</translation>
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
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected !</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Valid style : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Check that the SELECTION CRITERION has no errors.</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Initial Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Final Value</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Movimento_Bancario_Detalhe_Novo</name>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Detalhes Movimento de Contas</source>
        <translation>Account Movement Details</translation>
    </message>
    <message>
        <source>Movimento de Contas não está aberto.</source>
        <translation>Account Movements is not open.</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Commitment Deactivated!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>Commitment not activated for Finance!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>Cost Object is not active!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>Cost Object not registered or not part of the given commitment!</translation>
    </message>
    <message>
        <source>O movimento foi gravado, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>The movement was saved, but the balances could not be refreshed. Press F9 to refresh them.</translation>
    </message>
    <message>
        <source>Valor grande demais: com ele, o total do dia ou o saldo da conta passaria de 9.999.999.999.999,99. Informe um valor menor.</source>
        <translation>Amount too large: with it, the day&apos;s total or the account balance would exceed 9,999,999,999,999.99. Enter a smaller amount.</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Nenhuma empresa escolhida.</source>
        <translation>No company selected.</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>Account not found! Please check!</translation>
    </message>
    <message>
        <source>Data inválida !</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Escolha uma conta antes de consultar.</source>
        <translation>Choose an account before querying.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Número de Conta Corrente Inválido !</source>
        <translation>Invalid Checking Account Number!</translation>
    </message>
    <message>
        <source>É obrigatório informar um Objeto de Custo!</source>
        <translation>A Cost Object is required!</translation>
    </message>
    <message>
        <source>Esta conta contábil não está permitida para lançamentos no movimento bancário! Verifique no cadastro de Plano de Contas, na aba &quot;Financeiro&quot;.</source>
        <translation>This ledger account is not allowed for bank movement entries! Check the Chart of Accounts, on the &quot;Financial&quot; tab.</translation>
    </message>
    <message>
        <source>Este empenho não está permitido para lançamentos no movimento bancário! Verifique no cadastro de Empenho.</source>
        <translation>This commitment is not allowed for bank movement entries! Check the Commitments register.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a conta contábil !</source>
        <translation>WARNING: The ledger account is required!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>Cost Object is not active!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !</source>
        <translation>Cost Object not registered or not part of the given Ledger Account!</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>Cost Object not registered or not part of the given commitment!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost Object not allowed for this Ledger Account! Check the Allocation Table! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Invalid Ledger Account, not owned by the company or not visible in the Financial Module! It must be set up in the Chart of Accounts! </translation>
    </message>
    <message>
        <source>Movimentos de contra-partida não podem ser excluídos!</source>
        <translation>Offsetting movements cannot be deleted!</translation>
    </message>
    <message>
        <source>Movimento de Contas</source>
        <translation>Account Movements</translation>
    </message>
    <message>
        <source>&amp;Transferência</source>
        <translation>&amp;Transfer</translation>
    </message>
    <message>
        <source>Realizar transferência</source>
        <translation>Make a transfer</translation>
    </message>
    <message>
        <source>Orig.</source>
        <translation>Orig.</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Reconciled</translation>
    </message>
    <message>
        <source>Nenhuma conta escolhida: informe uma conta da empresa antes da transferência.</source>
        <translation>No account chosen: enter an account of the company before the transfer.</translation>
    </message>
    <message>
        <source>Nenhuma conta escolhida: informe uma conta da empresa antes de incluir um movimento.</source>
        <translation>No account chosen: enter an account of the company before adding a movement.</translation>
    </message>
    <message>
        <source>Este movimento foi excluído por outro usuário depois que você o abriu.</source>
        <translation>This movement was deleted by another user after you opened it.</translation>
    </message>
    <message>
        <source>Este movimento foi alterado por outro usuário depois que você o abriu. Ele foi lido de novo; faça a sua alteração outra vez.</source>
        <translation>This movement was changed by another user after you opened it. It has been read again; make your change once more.</translation>
    </message>
    <message>
        <source>O movimento foi excluído, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>The movement was deleted, but the balances could not be refreshed. Press F9 to refresh them.</translation>
    </message>
    <message>
        <source>A transferência foi gravada, mas os saldos não puderam ser atualizados. Tecle F9 para atualizá-los.</source>
        <translation>The transfer was saved, but the balances could not be refreshed. Press F9 to refresh them.</translation>
    </message>
    <message>
        <source>O histórico %1 não existe. Informe um histórico cadastrado (F3 mostra a lista).</source>
        <translation>Description %1 does not exist. Enter a registered description (F3 shows the list).</translation>
    </message>
    <message>
        <source>O campo %1 é obrigatório.</source>
        <translation>Field %1 is required.</translation>
    </message>
    <message>
        <source>A espécie %1 não existe. Informe uma espécie cadastrada (F3 mostra a lista).</source>
        <translation>Kind %1 does not exist. Enter a registered kind (F3 shows the list).</translation>
    </message>
</context>
<context>
    <name>orbek::TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>orbek::TF_PesquisaGlobal5Report</name>
    <message>
        <source>A pesquisa não tem a coluna de situação %1.</source>
        <translation>The search has no status column %1.</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>orbek::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Relatorio_Default</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
</context>
<context>
    <name>orbek::TF_Transferencia_Manual</name>
    <message>
        <source>Transferência Bancária</source>
        <translation>Bank Transfer</translation>
    </message>
    <message>
        <source>Realiza transferência</source>
        <translation>Makes the transfer</translation>
    </message>
    <message>
        <source>Cancela operação</source>
        <translation>Cancels the operation</translation>
    </message>
    <message>
        <source>Câmbio de </source>
        <translation>Exchange rate of </translation>
    </message>
    <message>
        <source>Código Empresa Inexistente! </source>
        <translation>Company code does not exist! </translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>Account not found! Please check!</translation>
    </message>
    <message>
        <source>Informe a conta corrente da transferência!</source>
        <translation>Enter the bank account of the transfer!</translation>
    </message>
    <message>
        <source>Informe o histórico da transferência!</source>
        <translation>Enter the description of the transfer!</translation>
    </message>
    <message>
        <source>Informe o valor correto / válido para a transferência!</source>
        <translation>Enter a correct / valid amount for the transfer!</translation>
    </message>
    <message>
        <source>Deseja executar essa Transferência Bancária?</source>
        <translation>Do you want to make this bank transfer?</translation>
    </message>
    <message>
        <source>Transferência Bancária Concluída!</source>
        <translation>Bank transfer completed!</translation>
    </message>
    <message>
        <source>Valor acima do limite: o maior aceito é %1.</source>
        <translation>Value above the limit: the largest accepted is %1.</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>O câmbio da transferência foi lido de novo. Confira-o e confirme a transferência outra vez.</source>
        <translation>The transfer&apos;s exchange rate was read again. Check it and confirm the transfer once more.</translation>
    </message>
    <message>
        <source>Informe o câmbio da transferência: entre moedas diferentes ele deve ser maior que zero!</source>
        <translation>Enter the transfer&apos;s exchange rate: between different currencies it must be greater than zero!</translation>
    </message>
    <message>
        <source>A conta %1 está inativa e não pode ser usada na transferência. Escolha uma conta ativa!</source>
        <translation>Account %1 is inactive and cannot be used in the transfer. Choose an active account!</translation>
    </message>
    <message>
        <source>O campo %1 contém um caractere que não pode ser gravado (caractere nulo ou inválido). Corrija o texto.</source>
        <translation>Field %1 contains a character that cannot be saved (null or invalid character). Correct the text.</translation>
    </message>
</context>
<context>
    <name>platform::report::PreviewDialog</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Ampliar</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Reduzir</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>platform::ui::DbEdit</name>
    <message>
        <source>O campo %1 tem um caractere que não pode ser gravado (um caractere nulo ou inválido, vindo de um texto colado). Apague-o e digite o texto de novo.</source>
        <translation>Field %1 has a character that cannot be saved (a null or invalid character, from pasted text). Delete it and type the text again.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo %2.</source>
        <translation>&apos;%1&apos; is not a valid value for field %2.</translation>
    </message>
</context>
<context>
    <name>platform::ui::DbGrid</name>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>lista.csv</source>
        <translation>list.csv</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Planilhas CSV (*.csv)</source>
        <translation>CSV spreadsheets (*.csv)</translation>
    </message>
</context>
<context>
    <name>platform::ui::LanguageDispatcher</name>
    <message>
        <source>Não foi possível carregar as traduções do idioma %1 (%2).</source>
        <translation>Could not load the translations of language %1 (%2).</translation>
    </message>
</context>
</TS>
