-- Run inside a headless Neovim by lsp_neovim_test.sh, with the train file
-- of the embedded scenario open and `scenc lsp` set up as docs/editors.md
-- tells: opens the line file beside it too (one server for both), breaks a
-- station's position, reads the error back through the editor's own
-- diagnostics (once, for the pair), asks for a hover on it, puts it back;
-- then opens a pair whose train file was saved as UTF-8 and writes it back
-- in code page 1252. Prints what it saw to the file named by
-- $SCEN_LSP_REPORT; exits 0 when all is as expected.
local report = assert(io.open(os.getenv('SCEN_LSP_REPORT'), 'w'))
local function say(s) report:write(s .. '\n'); report:flush() end
local function fail(s) say('FAIL ' .. s); report:close(); vim.cmd('cquit 1') end

local buf = vim.api.nvim_get_current_buf()
local function attached(b)
  return vim.wait(10000, function() return #vim.lsp.buf_get_clients(b) > 0 end, 50)
end
if not attached(buf) then fail('no client attached') end
vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('SCEN_LINE_FILE')))
local line_buf = vim.api.nvim_get_current_buf()
if not attached(line_buf) then fail('no client attached to the line file') end
vim.cmd('buffer ' .. buf)
local clients = vim.lsp.get_active_clients()
if #clients ~= 1 then fail(#clients .. ' servers for one scenario folder') end
say('attached: one server for both files')

-- The scenario as written compiles without an error.
local function errors()
  return vim.diagnostic.get(buf, { severity = vim.diagnostic.severity.ERROR })
end

-- Line 36 holds the station Lavis at 46400 m.
local lnum = 35
local line = vim.api.nvim_buf_get_lines(buf, lnum, lnum + 1, false)[1]
if not line or not line:find('46400, 12') then fail('line 36 is not Lavis: ' .. tostring(line)) end
vim.api.nvim_buf_set_lines(buf, lnum, lnum + 1, false, { (line:gsub('46400, 12', '46430, 12')) })

local found
if not vim.wait(10000, function()
  for _, d in ipairs(errors()) do
    if d.code == 8 then found = d; return true end
  end
  return false
end, 50) then
  fail('no error 8 after the change; diagnostics: ' .. vim.inspect(vim.diagnostic.get(buf)))
end
say(string.format('diagnostic %d:%d-%d code %s: %s', found.lnum, found.col, found.end_col, tostring(found.code),
                  found.message))
if found.lnum ~= lnum or found.col ~= 12 or found.end_col ~= 17 then fail('error 8 at the wrong place') end
-- Shown once in all the buffers, however long one waits for a second server.
vim.wait(1000, function() return false end, 50)
local shown = 0
for _, d in ipairs(vim.diagnostic.get(nil)) do
  if d.code == 8 then shown = shown + 1 end
end
if shown ~= 1 then fail('error 8 shown ' .. shown .. ' times') end
say('shown once')

local replies = vim.lsp.buf_request_sync(buf, 'textDocument/hover', {
  textDocument = vim.lsp.util.make_text_document_params(buf),
  position = { line = lnum, character = 14 },
}, 10000)
local value
for _, r in pairs(replies or {}) do
  if r.result and r.result.contents then value = r.result.contents.value end
end
if not value then fail('no hover: ' .. vim.inspect(replies)) end
say('hover: ' .. value:gsub('\n', ' | '))
if not value:find('**pos** (m)', 1, true) or not value:find('multiple of 50', 1, true) then fail('hover without the field') end

-- Put it back: the error goes.
vim.api.nvim_buf_set_lines(buf, lnum, lnum + 1, false, { line })
if not vim.wait(10000, function() return #errors() == 0 end, 50) then fail('error 8 stayed after the fix') end
say('fixed: no error left')

-- A train file saved as UTF-8: it shows right, the server warns at its
-- first such character, and written back it is code page 1252 again.
vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('SCEN_UTF8_TRAIN_FILE')))
local utf8_buf = vim.api.nvim_get_current_buf()
if not attached(utf8_buf) then fail('no client attached to the UTF-8 file') end
if vim.bo.fileencoding ~= 'cp1252' then fail('the UTF-8 file is to be written as cp1252, not ' .. vim.bo.fileencoding) end
local first = vim.fn.searchpos('[^\\x01-\\x7f]', 'nw')  -- 1-based line, byte column
local function utf8_warning()
  for _, d in ipairs(vim.diagnostic.get(utf8_buf)) do
    if d.code == 'no-warn-utf8-source' then return d end
  end
end
if not vim.wait(10000, function() return utf8_warning() ~= nil end, 50) then
  fail('no warning about UTF-8 on disk: ' .. vim.inspect(vim.diagnostic.get(utf8_buf)))
end
local w = utf8_warning()
say(string.format('utf-8 on disk %d:%d: %s', w.lnum, w.col, w.message))
if w.lnum ~= first[1] - 1 or w.col ~= first[2] - 1 then fail('warning not at the first UTF-8 character ' .. vim.inspect(first)) end
vim.cmd('write')
if not vim.wait(10000, function() return utf8_warning() == nil end, 50) then fail('the warning stayed after :w') end
say('written as cp1252: no warning left')
report:close()
vim.cmd('qall!')
