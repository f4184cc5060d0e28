-- The ERP's server routines and rules on PostgreSQL. An Oracle routine
-- SCHEMA.PKG.ROUTINE is the function schema.pkg__routine; a package's
-- per-session state is a setting of the session ("orbek.*"). A routine's
-- own refusal is raised by orbek.erro: its text for people, its Oracle
-- number (-20xxx) in the detail, which the driver turns into ORA-20xxx.

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;
CREATE EXTENSION IF NOT EXISTS dblink WITH SCHEMA public;

CREATE FUNCTION orbek.erro(p_numero integer, p_texto text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = p_texto, DETAIL = p_numero::text, ERRCODE = 'P0001';
END $$;

-- ORBEK.PKG_ORBEK: the session's company and the user's rights ------------

-- The database's owner and a superuser load and look after the database:
-- they answer to no ERP user's rights.
CREATE FUNCTION orbek.sessao_do_dono() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT r.rolsuper OR r.oid = (SELECT n.nspowner FROM pg_namespace n WHERE n.nspname = 'orbek')
                     FROM pg_roles r WHERE r.rolname = session_user), false)
$$;

-- Whether the session's user may work with a company: 'SELECT' asks for
-- any right there, 'INSERT', 'UPDATE' and 'DELETE' for a right without
-- that flag. An administrator may do everything everywhere; an inactive
-- user, or a login that is no ERP user, nothing. Checked by the server
-- for every client, whatever a screen shows.
CREATE FUNCTION orbek.direito_empresa(p_empresa numeric, p_acao text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((
    SELECT u.administrador = 1 OR EXISTS (
             SELECT 1 FROM orbek.permissao_usuario_empresa p
              WHERE p.username = u.username AND p.codigo_empresa = p_empresa
                AND CASE p_acao WHEN 'INSERT' THEN p.no_insert <> 1
                                WHEN 'UPDATE' THEN p.no_update <> 1
                                WHEN 'DELETE' THEN p.no_delete <> 1
                                ELSE true END)
      FROM orbek.usuario u
     WHERE u.username = upper(session_user::text) AND u.ativo = 1), false)
$$;

-- What row-level security lets a clerk read: the companies and bank
-- accounts the user has a right on.
CREATE FUNCTION orbek.empresas_permitidas() RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
  SELECT e.codigo_empresa FROM orbek_fis.empresa e WHERE orbek.direito_empresa(e.codigo_empresa, 'SELECT')
$$;

CREATE FUNCTION orbek.contas_permitidas() RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
  SELECT c.sequencial_conta_corrente FROM orbek_fin.conta_corrente c
   WHERE c.codigo_empresa IN (SELECT orbek.empresas_permitidas())
$$;

-- A movement written on an account of a company: refused, in people's
-- words, unless the user has that right there.
CREATE FUNCTION orbek.exige_direito_conta(p_conta numeric, p_acao text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_empresa numeric;
BEGIN
  IF orbek.sessao_do_dono() THEN
    RETURN;
  END IF;
  SELECT codigo_empresa INTO v_empresa FROM orbek_fin.conta_corrente WHERE sequencial_conta_corrente = p_conta;
  IF v_empresa IS NOT NULL AND NOT orbek.direito_empresa(v_empresa, p_acao) THEN
    PERFORM orbek.erro(-20313, format('O usuário %s não pode %s movimentos na empresa %s.', upper(session_user::text),
                                      CASE p_acao WHEN 'INSERT' THEN 'incluir' WHEN 'UPDATE' THEN 'alterar'
                                                  ELSE 'excluir' END, trim_scale(v_empresa)));
  END IF;
END $$;

CREATE FUNCTION orbek.pkg_orbek__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric;
BEGIN
  IF p_empresa IS NULL THEN
    PERFORM set_config('orbek.empresa', '', false);
    RETURN;
  END IF;
  SELECT codigo_empresa INTO v_empresa FROM orbek_fis.empresa WHERE codigo_empresa = p_empresa;
  IF v_empresa IS NULL THEN
    PERFORM orbek.erro(-20010, format('Empresa %s não cadastrada.', trim_scale(p_empresa)));
  END IF;
  IF NOT orbek.direito_empresa(v_empresa, 'SELECT') THEN
    PERFORM orbek.erro(-20011, format('O usuário %s não tem permissão na empresa %s.',
                                      upper(session_user::text), trim_scale(v_empresa)));
  END IF;
  PERFORM set_config('orbek.empresa', v_empresa::text, false);
END $$;

CREATE FUNCTION orbek.pkg_orbek__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('orbek.empresa', true), '')::numeric
$$;

-- What a user may not do in the session's company (1 = not allowed): a
-- user without a row for the company may do nothing there, an
-- administrator everything everywhere.
CREATE FUNCTION orbek.direito_negado(p_direito text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((
    SELECT CASE WHEN u.administrador = 1 THEN 0 ELSE COALESCE((
             SELECT CASE p_direito WHEN 'NO_INSERT' THEN p.no_insert
                                   WHEN 'NO_UPDATE' THEN p.no_update ELSE p.no_delete END
               FROM orbek.permissao_usuario_empresa p
              WHERE p.username = u.username AND p.codigo_empresa = orbek.pkg_orbek__get_empresa()), 1) END
      FROM orbek.usuario u
     WHERE u.username = upper(session_user::text) AND u.ativo = 1), 1)
$$;

CREATE FUNCTION orbek.pkg_orbek__get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT orbek.direito_negado('NO_INSERT') $$;
CREATE FUNCTION orbek.pkg_orbek__get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT orbek.direito_negado('NO_UPDATE') $$;
CREATE FUNCTION orbek.pkg_orbek__get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT orbek.direito_negado('NO_DELETE') $$;

CREATE FUNCTION orbek.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
    SELECT 1 FROM orbek.usuario u
     WHERE u.username = upper(session_user::text) AND u.ativo = 1
       AND (u.administrador = 1 OR EXISTS (SELECT 1 FROM orbek.permissao_usuario_empresa p
                                            WHERE p.username = u.username AND p.codigo_empresa = p_empresa)))
  THEN 1 ELSE 0 END::numeric
$$;

-- Brazilian day/month/year dates and decimal comma, kept as the session's
-- national-language settings. The connection's own DateStyle, which the
-- driver reads dates by, is left alone.
CREATE FUNCTION orbek.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('orbek.nls_language', 'BRAZILIAN PORTUGUESE', false);
  PERFORM set_config('orbek.nls_territory', 'BRAZIL', false);
  PERFORM set_config('orbek.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('orbek.nls_numeric_characters', ',.', false);
  PERFORM set_config('orbek.nls_sort', 'BINARY', false);
END $$;

-- SET ROLE ... IDENTIFIED BY, without the password ever reaching the
-- server (nor its log): the server hands out a challenge (a fresh random
-- nonce, good for one answer, and the role's salt and iterations); the
-- client derives the PBKDF2 key from the password and answers with
-- HMAC-SHA256(key, nonce), which the server checks against the stored
-- digest, the same key. A logged answer is worth nothing: its nonce is
-- gone. The digests and the pending nonces are readable by no clerk: these
-- routines run as the owner.

CREATE UNLOGGED TABLE orbek.desafio_papel (
  sessao     text NOT NULL PRIMARY KEY,
  nome_papel varchar(30) NOT NULL,
  nonce      bytea NOT NULL
);

-- What sessions that are gone left: their parameter rows (a host killed
-- before its module started) and their challenges. Every start of a
-- session (its SET ROLE) sweeps them.
CREATE FUNCTION orbek.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  -- Sessions started a minute ago or earlier that are not alive now; a
  -- younger one may have begun after the list was read.
  v_antes numeric := extract(epoch FROM clock_timestamp()) - 60;
  v_vivas text[];
BEGIN
  PERFORM pg_stat_clear_snapshot();
  SELECT array_agg(a.pid::text || '@' || extract(epoch FROM a.backend_start)::text) INTO v_vivas FROM pg_stat_activity a;
  DELETE FROM orbek.orbek_session
   WHERE sessao IS NOT NULL AND split_part(sessao, '@', 2) ~ '^[0-9.]+$'
     AND split_part(sessao, '@', 2)::numeric < v_antes AND sessao <> ALL (v_vivas);
  DELETE FROM orbek.desafio_papel
   WHERE split_part(sessao, '@', 2) ~ '^[0-9.]+$'
     AND split_part(sessao, '@', 2)::numeric < v_antes AND sessao <> ALL (v_vivas);
END $$;

-- "iterations:salt:nonce", the last two in hex.
CREATE FUNCTION orbek.desafio_papel(p_papel text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  v_nome text := upper(btrim(left(p_papel, 64)));
  r orbek.papel;
  v_nonce bytea := public.gen_random_bytes(32);
BEGIN
  SELECT * INTO r FROM orbek.papel WHERE nome_papel = v_nome;
  IF NOT FOUND THEN
    PERFORM orbek.erro(-1919, format('O papel %s não existe.', v_nome));
  END IF;
  PERFORM orbek.limpa_sessoes_encerradas();
  INSERT INTO orbek.desafio_papel (sessao, nome_papel, nonce) VALUES (orbek.sessao(), v_nome, v_nonce)
  ON CONFLICT (sessao) DO UPDATE SET nome_papel = excluded.nome_papel, nonce = excluded.nonce;
  RETURN format('%s:%s:%s', r.iteracoes, r.sal, encode(v_nonce, 'hex'));
END $$;

CREATE FUNCTION orbek.set_role(p_papel text, p_resposta text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_nome text := upper(btrim(left(p_papel, 64)));
  r orbek.papel;
  v_nonce bytea;
BEGIN
  -- One answer per challenge, right or wrong.
  DELETE FROM orbek.desafio_papel WHERE sessao = orbek.sessao() AND nome_papel = v_nome RETURNING nonce INTO v_nonce;
  SELECT * INTO r FROM orbek.papel WHERE nome_papel = v_nome;
  IF NOT FOUND THEN
    PERFORM orbek.erro(-1919, format('O papel %s não existe.', v_nome));
  END IF;
  IF v_nonce IS NULL OR p_resposta IS NULL OR length(p_resposta) <> 64 OR p_resposta !~ '^[0-9a-f]+$'
     OR r.algoritmo <> 'PBKDF2-SHA256' OR length(r.hash_senha) <> 64
     OR public.hmac(v_nonce, decode(r.hash_senha, 'hex'), 'sha256') <> decode(p_resposta, 'hex') THEN
    PERFORM orbek.erro(-1979, format('Senha ausente ou inválida para o papel %s.', v_nome));
  END IF;
  PERFORM set_config('orbek.papel_ativo', v_nome, false);
END $$;

-- ORBEK.PKG_ERRO.MENSAGEM_ERRO: an error's text to a message for people, by
-- the patterns of ORBEK.MENSAGEM_ERRO tried in order. A captured name is
-- shown as Oracle writes it (ORBEK_FIN.X, upper case), whichever engine
-- wrote the text.

CREATE FUNCTION orbek.nome_oracle(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN t ~ '^[a-z_][a-z0-9_$#]*(\.[a-z_][a-z0-9_$#]*)*$' THEN upper(t) ELSE t END
    FROM (SELECT btrim(regexp_replace(p_texto, '\m(ORBEK(_[A-Z]+)?)__', '\1.', 'g')) AS t) n
$$;

CREATE FUNCTION orbek.pkg_erro__mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
  m text[];
  v_mensagem text;
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN
    RETURN NULL;
  END IF;
  FOR r IN SELECT padrao, mensagem FROM orbek.mensagem_erro ORDER BY codigo_mensagem LOOP
    m := regexp_match(p_texto, r.padrao, 'i');
    CONTINUE WHEN m IS NULL;
    v_mensagem := r.mensagem;
    FOR i IN REVERSE coalesce(array_length(m, 1), 0)..1 LOOP
      v_mensagem := replace(v_mensagem, '%' || i, orbek.nome_oracle(coalesce(m[i], '')));
    END LOOP;
    RETURN v_mensagem;
  END LOOP;
  RETURN p_texto;
END $$;

-- ORBEK_FIS: chart of accounts and the online accounting ------------------

CREATE FUNCTION orbek_fis.pkg_conta_contabil__possui_filhos(p_conta numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM orbek_fis.conta_contabil
                            WHERE codigo_conta_contabil_pai = p_conta) THEN 1 ELSE 0 END::numeric
$$;

-- What the refusing trigger notes must outlive the refused statement's
-- rollback, as Oracle's autonomous transaction would: it is written by a
-- connection of its own (dblink) and committed there, keyed by the
-- session that noted it.
CREATE TABLE orbek_fis.inconsistencia_pendente (
  sessao         text NOT NULL,
  ordem          bigint GENERATED ALWAYS AS IDENTITY,
  codigo_empresa numeric(4),
  data           timestamp(0),
  chave          numeric(12),
  especie        varchar(30),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_pendente_sessao ON orbek_fis.inconsistencia_pendente (sessao, ordem);

CREATE FUNCTION orbek.sessao() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pg_backend_pid()::text || '@' || extract(epoch FROM backend_start)::text
    FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

CREATE FUNCTION orbek.conexao_autonoma() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT format('dbname=%s user=%s port=%s host=%s application_name=orbek_autonoma',
                quote_literal(current_database()), quote_literal(current_user),
                current_setting('port'),
                quote_literal(COALESCE(NULLIF(btrim(split_part(current_setting('unix_socket_directories'), ',', 1)), ''),
                                       'localhost')))
$$;

CREATE FUNCTION orbek_fis.pkg_inconsistencia_contabil__registra_pendente(
  p_empresa numeric, p_data timestamp, p_chave numeric, p_especie text, p_documento text, p_descricao text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  PERFORM public.dblink_exec(orbek.conexao_autonoma(), format(
    'INSERT INTO orbek_fis.inconsistencia_pendente (sessao, codigo_empresa, data, chave, especie, documento, '
    'descricao_erro) VALUES (%L, %L, %L, %L, %L, %L, %L)',
    orbek.sessao(), p_empresa, p_data, p_chave, p_especie, p_documento, p_descricao));
EXCEPTION WHEN OTHERS THEN
  -- The refusal goes out all the same; only its line in the list is lost.
  RAISE WARNING 'inconsistência contábil não registrada: %', SQLERRM;
END $$;

CREATE FUNCTION orbek_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  INSERT INTO orbek_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro, usuario)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, upper(session_user::text)
    FROM orbek_fis.inconsistencia_pendente WHERE sessao = orbek.sessao() ORDER BY ordem;
  -- Written once: a second call does not repeat them.
  DELETE FROM orbek_fis.inconsistencia_pendente WHERE sessao = orbek.sessao();
END $$;

CREATE FUNCTION orbek_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  DELETE FROM orbek_fis.inconsistencia_pendente WHERE sessao = orbek.sessao();
END $$;

-- ORBEK_FIN: balances and quotations --------------------------------------

-- The running balances at the end of the last day before p_data: one
-- index seek whatever the length of the history. In PL/pgSQL, whose
-- statements keep their plans for the session: a SQL function's body is
-- planned again on every call of the statement that calls it.
-- They run as the owner: an account of a company the user has no right
-- on shows nothing.
CREATE FUNCTION orbek_fin.saldo_anterior(p_conta numeric, p_data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE STRICT AS $$
BEGIN
  RETURN round(COALESCE((SELECT s.saldo_centavos FROM orbek_fin.saldo_conta s
                          WHERE s.sequencial_conta_corrente = p_conta AND s.data < date_trunc('day', p_data)
                            AND (orbek.sessao_do_dono() OR p_conta IN (SELECT orbek.contas_permitidas()))
                          ORDER BY s.data DESC LIMIT 1), 0) / 100.0, 2);
END $$;

-- The clearing movements dated before the day that the bank had not
-- cleared before it: the opening bank balance less the opening book one.
CREATE FUNCTION orbek_fin.pkg_saldo_conta__valor_nao_compensado(p_conta numeric, p_data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE STRICT AS $$
BEGIN
  RETURN round(COALESCE((SELECT s.saldo_banco_centavos - s.saldo_centavos FROM orbek_fin.saldo_conta s
                          WHERE s.sequencial_conta_corrente = p_conta AND s.data < date_trunc('day', p_data)
                            AND (orbek.sessao_do_dono() OR p_conta IN (SELECT orbek.contas_permitidas()))
                          ORDER BY s.data DESC LIMIT 1), 0) / 100.0, 2);
END $$;

CREATE FUNCTION orbek_fin.valor_indice(p_indice numeric, p_data timestamp) RETURNS numeric
LANGUAGE sql STABLE STRICT AS $$
  SELECT valor FROM orbek_fin.movimento_indice WHERE codigo_indice = p_indice AND data = date_trunc('day', p_data)
$$;

-- ORBEK_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL: a debit on
-- the source account and a credit on the destination, each the other's
-- counterpart, in the caller's transaction.

CREATE FUNCTION orbek_fin.conta_transferencia(p_lado text, p_numero numeric, p_empresa numeric, p_seq numeric)
RETURNS orbek_fin.conta_corrente
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c orbek_fin.conta_corrente;
  v_quantas integer;
  v_numero text := COALESCE(trim_scale(p_numero)::text, '(não informado)');
  v_empresa text := COALESCE(trim_scale(p_empresa)::text, '(não informado)');
BEGIN
  IF p_seq IS NOT NULL AND p_seq > 0 THEN
    SELECT * INTO c FROM orbek_fin.conta_corrente WHERE sequencial_conta_corrente = p_seq;
    IF NOT FOUND THEN
      PERFORM orbek.erro(-20305, format('Conta corrente de %s não encontrada.', p_lado));
    END IF;
    IF p_numero IS NOT NULL AND c.numero_conta <> p_numero THEN
      PERFORM orbek.erro(-20306, format('A conta corrente de %s não tem o número %s.', p_lado, v_numero));
    END IF;
    IF c.codigo_empresa IS DISTINCT FROM p_empresa THEN
      PERFORM orbek.erro(-20307, format('A conta corrente de %s %s não pertence à empresa %s.',
                                        p_lado, c.numero_conta, v_empresa));
    END IF;
  ELSE
    SELECT count(*) INTO v_quantas FROM orbek_fin.conta_corrente
     WHERE numero_conta = p_numero AND codigo_empresa = p_empresa;
    IF v_quantas = 0 THEN
      PERFORM orbek.erro(-20305, format('Conta corrente de %s %s não encontrada na empresa %s.',
                                        p_lado, v_numero, v_empresa));
    END IF;
    IF v_quantas > 1 THEN
      PERFORM orbek.erro(-20308, format('Há mais de uma conta corrente %s na empresa %s: escolha a conta de %s.',
                                        v_numero, v_empresa, p_lado));
    END IF;
    SELECT * INTO c FROM orbek_fin.conta_corrente WHERE numero_conta = p_numero AND codigo_empresa = p_empresa;
  END IF;
  IF c.ativa <> 'S' THEN
    PERFORM orbek.erro(-20309, format('A conta corrente de %s %s está inativa.', p_lado, c.numero_conta));
  END IF;
  RETURN c;
END $$;

-- An index's quotation in the national currency, which is itself worth 1.
CREATE FUNCTION orbek_fin.cotacao(p_indice numeric, p_dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_indice = (SELECT moeda_nacional FROM orbek.config_orbek) THEN 1
              ELSE (SELECT NULLIF(GREATEST(q, 0), 0) FROM orbek_fin.valor_indice(p_indice, p_dia) q) END
$$;

CREATE FUNCTION orbek_fin.pkg_movimento_bancario__inclui_transferencia_manual(
  p_data timestamp, p_numero_origem numeric, p_numero_destino numeric, p_historico numeric, p_valor numeric,
  p_complemento text, p_documento text, p_empresa_origem numeric, p_empresa_destino numeric, p_cotacao numeric,
  p_seq_origem numeric, p_seq_destino numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_dia timestamp;
  v_valor numeric;
  v_destino numeric;
  v_transferencia numeric;
  v_descricao text;
  origem orbek_fin.conta_corrente;
  destino orbek_fin.conta_corrente;
  v_debito text;
  v_credito text;
  v_taxa_origem numeric := 1;
  v_taxa_destino numeric := 1;
  v_cotacao numeric;
  v_dia_texto text;
  v_chave_debito numeric;
  v_chave_credito numeric;
BEGIN
  IF p_data IS NULL THEN
    PERFORM orbek.erro(-20301, 'Informe a data da transferência.');
  END IF;
  v_dia := date_trunc('day', p_data);
  v_dia_texto := to_char(v_dia, 'DD/MM/YYYY');
  v_valor := round(p_valor, 2);
  IF v_valor IS NULL OR v_valor <= 0 THEN
    PERFORM orbek.erro(-20302, 'O valor da transferência deve ser maior que zero.');
  END IF;
  IF p_historico IS NULL THEN
    PERFORM orbek.erro(-20303, 'Informe o histórico bancário da transferência.');
  END IF;
  SELECT transferencia, descricao INTO v_transferencia, v_descricao
    FROM orbek_fin.historico_bancario WHERE codigo_historico_bancario = p_historico;
  IF NOT FOUND THEN
    PERFORM orbek.erro(-20303, format('Histórico bancário %s não cadastrado.', trim_scale(p_historico)));
  END IF;
  IF v_transferencia <> 1 THEN
    PERFORM orbek.erro(-20303, format('O histórico bancário %s (%s) não é um histórico de transferência.',
                                      trim_scale(p_historico), v_descricao));
  END IF;
  IF p_empresa_origem IS NULL OR NOT EXISTS (SELECT 1 FROM orbek_fis.empresa WHERE codigo_empresa = p_empresa_origem) THEN
    PERFORM orbek.erro(-20304, format('Empresa de origem %s não cadastrada.',
                                      COALESCE(trim_scale(p_empresa_origem)::text, '(não informado)')));
  END IF;
  IF p_empresa_destino IS NULL OR NOT EXISTS (SELECT 1 FROM orbek_fis.empresa WHERE codigo_empresa = p_empresa_destino) THEN
    PERFORM orbek.erro(-20304, format('Empresa de destino %s não cadastrada.',
                                      COALESCE(trim_scale(p_empresa_destino)::text, '(não informado)')));
  END IF;
  -- As the screen does for its own movements: a right to book in both.
  IF NOT orbek.sessao_do_dono() THEN
    IF NOT orbek.direito_empresa(p_empresa_origem, 'INSERT') THEN
      PERFORM orbek.erro(-20313, format('O usuário %s não pode incluir movimentos na empresa %s.',
                                        upper(session_user::text), trim_scale(p_empresa_origem)));
    END IF;
    IF NOT orbek.direito_empresa(p_empresa_destino, 'INSERT') THEN
      PERFORM orbek.erro(-20313, format('O usuário %s não pode incluir movimentos na empresa %s.',
                                        upper(session_user::text), trim_scale(p_empresa_destino)));
    END IF;
  END IF;
  origem := orbek_fin.conta_transferencia('origem', p_numero_origem, p_empresa_origem, p_seq_origem);
  destino := orbek_fin.conta_transferencia('destino', p_numero_destino, p_empresa_destino, p_seq_destino);
  IF origem.sequencial_conta_corrente = destino.sequencial_conta_corrente THEN
    PERFORM orbek.erro(-20311, 'A conta de origem e a de destino devem ser diferentes.');
  END IF;

  SELECT codigo_especie_transf_debito INTO v_debito FROM orbek_fin.parametros WHERE codigo_empresa = origem.codigo_empresa;
  IF v_debito IS NULL THEN
    PERFORM orbek.erro(-20310, format('Os parâmetros financeiros da empresa %s não definem a espécie de transferência.',
                                      origem.codigo_empresa));
  END IF;
  SELECT codigo_especie_transf_credito INTO v_credito FROM orbek_fin.parametros WHERE codigo_empresa = destino.codigo_empresa;
  IF v_credito IS NULL THEN
    PERFORM orbek.erro(-20310, format('Os parâmetros financeiros da empresa %s não definem a espécie de transferência.',
                                      destino.codigo_empresa));
  END IF;

  -- The rate given is the destination currency's quotation; the amount
  -- goes through the national currency.
  v_destino := v_valor;
  IF origem.codigo_indice <> destino.codigo_indice THEN
    v_taxa_origem := orbek_fin.cotacao(origem.codigo_indice, v_dia);
    IF v_taxa_origem IS NULL THEN
      PERFORM orbek.erro(-20312, format('Cotação do índice %s em %s não cadastrada.', origem.codigo_indice, v_dia_texto));
    END IF;
    v_taxa_destino := CASE WHEN p_cotacao > 0 THEN p_cotacao ELSE orbek_fin.cotacao(destino.codigo_indice, v_dia) END;
    IF v_taxa_destino IS NULL THEN
      PERFORM orbek.erro(-20312, format('Cotação do índice %s em %s não cadastrada.', destino.codigo_indice, v_dia_texto));
    END IF;
    v_destino := round(v_valor * v_taxa_origem / v_taxa_destino, 2);
    IF v_destino <= 0 THEN
      PERFORM orbek.erro(-20302, 'O valor convertido da transferência deve ser maior que zero.');
    END IF;
  ELSE
    v_cotacao := orbek_fin.cotacao(origem.codigo_indice, v_dia);
    IF v_cotacao IS NOT NULL THEN
      v_taxa_origem := v_cotacao;
      v_taxa_destino := v_cotacao;
    END IF;
  END IF;

  v_chave_debito := nextval('orbek_fin.sq_movimento_bancario');
  v_chave_credito := nextval('orbek_fin.sq_movimento_bancario');
  INSERT INTO orbek_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,
         codigo_especie_movimento, codigo_historico, documento, complemento, valor, origem, situacao,
         imprime_recibo, tc_valor, transferencia)
  VALUES (v_chave_debito, origem.sequencial_conta_corrente, v_dia, v_debito, p_historico, NULLIF(p_documento, ''),
          NULLIF(p_complemento, ''), v_valor, 'B', 'L', 0, v_taxa_origem, 1),
         (v_chave_credito, destino.sequencial_conta_corrente, v_dia, v_credito, p_historico, NULLIF(p_documento, ''),
          NULLIF(p_complemento, ''), v_destino, 'B', 'L', 0, v_taxa_destino, 1);
  UPDATE orbek_fin.movimento_bancario SET id_movimento_contrapartida = v_chave_credito
   WHERE sequencial_movimento_bancario = v_chave_debito;
  UPDATE orbek_fin.movimento_bancario SET id_movimento_contrapartida = v_chave_debito
   WHERE sequencial_movimento_bancario = v_chave_credito;
END $$;

-- The rules kept by triggers ----------------------------------------------

-- A day row starts from the running balances of the day before it.
CREATE FUNCTION orbek_fin.saldo_dia(p_conta numeric, p_dia timestamp) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO orbek_fin.saldo_conta (sequencial_conta_corrente, data, saldo_centavos, saldo_banco_centavos)
  SELECT p_conta, p_dia, COALESCE(p.saldo_centavos, 0), COALESCE(p.saldo_banco_centavos, 0)
    FROM (SELECT 1) d
    LEFT JOIN LATERAL (SELECT x.saldo_centavos, x.saldo_banco_centavos FROM orbek_fin.saldo_conta x
                        WHERE x.sequencial_conta_corrente = p_conta AND x.data < p_dia
                        ORDER BY x.data DESC LIMIT 1) p ON true
  ON CONFLICT DO NOTHING
$$;

-- Adds (p_sinal 1) or takes off (-1) one movement's effect on the daily
-- totals, in integer cents. The demonstrative species DEV counts in no
-- balance; a clearing species reaches the bank on its reconciliation day
-- (never before its own day), and not at all while it has not cleared.
CREATE FUNCTION orbek_fin.saldo_efeito(r orbek_fin.movimento_bancario, p_sinal integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_tipo char(1);
  v_compensacao numeric;
  v_centavos numeric;
  v_sinalizado numeric;
  v_livro timestamp;
  v_banco timestamp;
  v_conta numeric := r.sequencial_conta_corrente;
BEGIN
  IF r.codigo_especie_movimento = 'DEV' THEN
    RETURN;
  END IF;
  SELECT tipo, compensacao INTO v_tipo, v_compensacao
    FROM orbek_fin.especie_movimento WHERE codigo_especie_movimento = r.codigo_especie_movimento;
  v_centavos := round(r.valor * 100);
  v_sinalizado := CASE v_tipo WHEN 'C' THEN v_centavos ELSE -v_centavos END;
  v_livro := date_trunc('day', r.data);
  v_banco := CASE WHEN v_compensacao = 0 THEN v_livro
                  WHEN r.situacao = 'C' AND r.data_conciliacao IS NOT NULL
                  THEN GREATEST(v_livro, date_trunc('day', r.data_conciliacao)) END;
  -- One writer of an account's days at a time: a day row started from a
  -- balance another transaction is still changing would miss that change.
  PERFORM pg_advisory_xact_lock(hashtext('orbek_fin.saldo_conta'), v_conta::integer);
  IF p_sinal > 0 THEN
    PERFORM orbek_fin.saldo_dia(v_conta, v_livro);
    IF v_banco IS NOT NULL THEN
      PERFORM orbek_fin.saldo_dia(v_conta, v_banco);
    END IF;
  END IF;
  UPDATE orbek_fin.saldo_conta
     SET debito_centavos = debito_centavos + p_sinal * CASE v_tipo WHEN 'D' THEN v_centavos ELSE 0 END,
         credito_centavos = credito_centavos + p_sinal * CASE v_tipo WHEN 'C' THEN v_centavos ELSE 0 END,
         qtde_movimentos = qtde_movimentos + p_sinal
   WHERE sequencial_conta_corrente = v_conta AND data = v_livro;
  UPDATE orbek_fin.saldo_conta SET saldo_centavos = saldo_centavos + p_sinal * v_sinalizado
   WHERE sequencial_conta_corrente = v_conta AND data >= v_livro;
  IF v_banco IS NOT NULL THEN
    UPDATE orbek_fin.saldo_conta SET qtde_compensacoes = qtde_compensacoes + p_sinal
     WHERE sequencial_conta_corrente = v_conta AND data = v_banco;
    UPDATE orbek_fin.saldo_conta SET saldo_banco_centavos = saldo_banco_centavos + p_sinal * v_sinalizado
     WHERE sequencial_conta_corrente = v_conta AND data >= v_banco;
  END IF;
  IF p_sinal < 0 THEN
    DELETE FROM orbek_fin.saldo_conta
     WHERE sequencial_conta_corrente = v_conta AND data IN (v_livro, v_banco)
       AND qtde_movimentos = 0 AND qtde_compensacoes = 0;
  END IF;
END $$;

CREATE FUNCTION orbek_fin.movimento_bancario_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM orbek_fin.saldo_efeito(OLD, -1);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    PERFORM orbek_fin.saldo_efeito(NEW, 1);
  END IF;
  RETURN NULL;
END $$;

CREATE TRIGGER movimento_bancario_saldo_i AFTER INSERT ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_saldo();
CREATE TRIGGER movimento_bancario_saldo_u
  AFTER UPDATE OF sequencial_conta_corrente, data, valor, codigo_especie_movimento, situacao, data_conciliacao
  ON orbek_fin.movimento_bancario FOR EACH ROW
  WHEN (OLD.sequencial_conta_corrente IS DISTINCT FROM NEW.sequencial_conta_corrente
        OR OLD.data IS DISTINCT FROM NEW.data OR OLD.valor IS DISTINCT FROM NEW.valor
        OR OLD.codigo_especie_movimento IS DISTINCT FROM NEW.codigo_especie_movimento
        OR OLD.situacao IS DISTINCT FROM NEW.situacao OR OLD.data_conciliacao IS DISTINCT FROM NEW.data_conciliacao)
  EXECUTE FUNCTION orbek_fin.movimento_bancario_saldo();
CREATE TRIGGER movimento_bancario_saldo_d AFTER DELETE ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_saldo();

-- Every client, not only the screen: the user's right on the account's
-- company, for the row as it was and as it will be.
CREATE FUNCTION orbek_fin.movimento_bancario_direito() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM orbek.exige_direito_conta(NEW.sequencial_conta_corrente, 'INSERT');
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    PERFORM orbek.exige_direito_conta(OLD.sequencial_conta_corrente, 'UPDATE');
    IF NEW.sequencial_conta_corrente IS DISTINCT FROM OLD.sequencial_conta_corrente THEN
      PERFORM orbek.exige_direito_conta(NEW.sequencial_conta_corrente, 'UPDATE');
    END IF;
    RETURN NEW;
  END IF;
  PERFORM orbek.exige_direito_conta(OLD.sequencial_conta_corrente, 'DELETE');
  RETURN OLD;
END $$;

CREATE TRIGGER movimento_bancario_acesso BEFORE INSERT OR UPDATE OR DELETE ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_direito();

-- A movement's links go with the movement: the right to delete it.
CREATE FUNCTION orbek_fin.relaciona_movto_bancario_direito() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM orbek.exige_direito_conta((SELECT m.sequencial_conta_corrente FROM orbek_fin.movimento_bancario m
                                      WHERE m.sequencial_movimento_bancario = OLD.sequencial_movimento_bancario),
                                    'DELETE');
  RETURN OLD;
END $$;

CREATE TRIGGER relaciona_movto_bancario_acesso BEFORE DELETE ON orbek_fin.relaciona_movto_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.relaciona_movto_bancario_direito();

-- Why the online accounting cannot book a movement, or Null. A history
-- with CONTABILIZA = 1 needs the bank account's accounting account and,
-- except for transfers, the account the movement books against: under the
-- unified chart the commitment is an account number, under separate charts
-- the commitment and cost object must map to one.
CREATE FUNCTION orbek_fin.lacuna_contabil(r orbek_fin.movimento_bancario) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_contabiliza numeric;
  c orbek_fin.conta_corrente;
BEGIN
  SELECT contabiliza INTO v_contabiliza FROM orbek_fin.historico_bancario
   WHERE codigo_historico_bancario = r.codigo_historico;
  IF v_contabiliza IS DISTINCT FROM 1 THEN
    RETURN NULL;
  END IF;
  SELECT * INTO c FROM orbek_fin.conta_corrente WHERE sequencial_conta_corrente = r.sequencial_conta_corrente;
  IF c.codigo_conta_contabil IS NULL THEN
    RETURN 'A conta corrente ' || c.numero_conta || ' não tem conta contábil cadastrada.';
  END IF;
  IF r.transferencia IS NOT DISTINCT FROM 1 THEN
    RETURN NULL;
  END IF;
  IF r.codigo_empenho IS NULL THEN
    RETURN 'Movimento sem conta contábil (empenho) informada.';
  END IF;
  IF COALESCE((SELECT plano_contas_unificado FROM orbek.config_orbek), 0) <> 0 THEN
    IF NOT EXISTS (SELECT 1 FROM orbek_fis.conta_contabil cc WHERE cc.conta = r.codigo_empenho) THEN
      RETURN 'Conta contábil ' || r.codigo_empenho || ' não cadastrada no plano de contas.';
    END IF;
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM orbek_ger.empenho_conta ec WHERE ec.codigo_empenho = r.codigo_empenho
                    AND ec.codigo_objeto_custo IS NOT DISTINCT FROM r.codigo_objeto_custo) THEN
    RETURN 'Empenho ' || r.codigo_empenho || ' sem conta contábil para o objeto de custo '
           || COALESCE(r.codigo_objeto_custo::text, '(nenhum)') || '.';
  END IF;
  RETURN NULL;
END $$;

CREATE FUNCTION orbek_fin.movimento_bancario_ctb() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_lacuna text := orbek_fin.lacuna_contabil(NEW);
BEGIN
  IF v_lacuna IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM orbek_fis.pkg_inconsistencia_contabil__registra_pendente(
    (SELECT codigo_empresa FROM orbek_fin.conta_corrente WHERE sequencial_conta_corrente = NEW.sequencial_conta_corrente),
    NEW.data, NEW.sequencial_movimento_bancario, NEW.codigo_especie_movimento, NEW.documento, v_lacuna);
  PERFORM orbek.erro(-20901, 'CTB_ONLINE - Contabilização online recusada: dados contábeis incompletos.');
  RETURN NULL;
END $$;

CREATE TRIGGER movimento_bancario_ctb BEFORE INSERT OR UPDATE ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_ctb();

-- Children of a movement say which one it is.
CREATE FUNCTION orbek_fin.movimento_bancario_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM orbek_fin.relaciona_movto_bancario r
              WHERE r.sequencial_movimento_bancario = OLD.sequencial_movimento_bancario)
     OR EXISTS (SELECT 1 FROM orbek_fin.conciliacao c
                 WHERE c.sequencial_movimento_bancario = OLD.sequencial_movimento_bancario)
     OR EXISTS (SELECT 1 FROM orbek_fin.estorno_pagamento e
                 WHERE e.id_movimento_estornado = OLD.sequencial_movimento_bancario)
     OR EXISTS (SELECT 1 FROM orbek_fin.movimento_bancario m
                 WHERE m.id_movimento_contrapartida = OLD.sequencial_movimento_bancario) THEN
    RAISE EXCEPTION USING ERRCODE = '23503',
      MESSAGE = 'ORA-02292: restrição de integridade (ORBEK_FIN.MOVIMENTO_BANCARIO) violada - registro filho localizado';
  END IF;
  RETURN OLD;
END $$;

CREATE TRIGGER movimento_bancario_em_uso BEFORE DELETE ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_em_uso();

-- A reversed movement always carries its reversal date, also when a screen
-- writes back a row read before the reversal.
CREATE FUNCTION orbek_fin.estorno_pagamento_data() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE orbek_fin.movimento_bancario
     SET data_estorno = NEW.data,
         usuario_estorno = COALESCE(usuario_estorno, NEW.usuario),
         justificativa_estorno = COALESCE(justificativa_estorno, NEW.justificativa)
   WHERE sequencial_movimento_bancario = NEW.id_movimento_estornado AND data_estorno IS NULL;
  RETURN NULL;
END $$;

CREATE TRIGGER estorno_pagamento_data AFTER INSERT ON orbek_fin.estorno_pagamento
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.estorno_pagamento_data();

CREATE FUNCTION orbek_fin.movimento_bancario_data_estorno() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.data_estorno IS NULL THEN
    NEW.data_estorno := (SELECT e.data FROM orbek_fin.estorno_pagamento e
                          WHERE e.id_movimento_estornado = NEW.sequencial_movimento_bancario);
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER movimento_bancario_data_estorno BEFORE UPDATE OF data_estorno ON orbek_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.movimento_bancario_data_estorno();

-- The daily totals were kept with the species' kind at the time.
CREATE FUNCTION orbek_fin.especie_movimento_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF (OLD.tipo IS DISTINCT FROM NEW.tipo OR OLD.compensacao IS DISTINCT FROM NEW.compensacao)
     AND EXISTS (SELECT 1 FROM orbek_fin.movimento_bancario m
                  WHERE m.codigo_especie_movimento = OLD.codigo_especie_movimento) THEN
    PERFORM orbek.erro(-20902, 'Espécie de movimento em uso: o tipo e a compensação não podem ser alterados.');
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER especie_movimento_em_uso BEFORE UPDATE OF tipo, compensacao ON orbek_fin.especie_movimento
  FOR EACH ROW EXECUTE FUNCTION orbek_fin.especie_movimento_em_uso();
