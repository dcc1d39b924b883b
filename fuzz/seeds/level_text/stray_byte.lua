module(..., package.seeall)
function datosperfil (nivel)
local perfil =  { x={},y={}}
if nivel == 1 then perfil = {x={0},y={1}} end
return perfil
end
